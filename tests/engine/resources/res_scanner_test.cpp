/*
 * Checks the order in which a scan of a node tree hands components to handlers registered by type.
 */
#include "engine/resources/res_scanner.h"

#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine::ResourceSystem
{
namespace
{

struct Picture : Component
{
};

struct Sound : Component
{
};

using ResScannerTest = Testing::PlatformTest;

TEST_F(ResScannerTest, VisitsParentsFirstAndKindsInTheOrderAdded)
{
    Node& root = Node::Create("root");
    Node& hidden = Node::Create("hidden", &root);
    // Inactive nodes and their children are still visited.
    hidden.SetActive(false);
    hidden.AddComponent<Picture>();
    hidden.AddComponent<Sound>();
    Node::Create("leaf", &hidden).AddComponent<Picture>();
    Node::Create("last", &root).AddComponent<Sound>();
    const Component* const roots[] = {&root.AddComponent<Picture>()};

    std::string visits;
    ResScanner scanner;
    scanner.AddTypeHandler<Sound>([&](Sound& sound) { visits += sound.GetNode().Name() + ":sound "; })
        .AddTypeHandler<Picture>([&](Picture& picture) { visits += picture.GetNode().Name() + ":picture "; })
        .ScanChilds(roots);
    // On 'hidden' the sound comes before the picture, though the picture was added to the node
    // first: the order of handler registration decides.
    EXPECT_EQ(visits, "root:picture hidden:sound hidden:picture leaf:picture last:sound ");
    // A type takes one handler; a second is refused.
    EXPECT_THROW(scanner.AddTypeHandler<Sound>([](Sound&) {}), std::logic_error);
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
