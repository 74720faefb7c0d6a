/*
 * Turns the names in tutorial settings into live scene nodes. TrySearchTargetObject splits a path,
 * lets FollowPath walk it part by part and logs a miss if asked to. FollowPath uses FindDeepChild
 * for plain names and FindMatchInChildren for names with an index. Nothing is cached, so a call
 * searches the nodes as they are at that moment.
 */
#include "game/screens/tutorial/tutorial_helper.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

#include <cmath>

namespace Game::TutorialSystem
{

namespace
{

const ConsoleLogger Logger("TutorialHelper");

/// A direct child comes first; below that the search is depth first, unlike Node::FindDescendant's.
Node* FindDeepChild(const Node& node, std::string_view name)
{
    const std::vector<Node*> children = node.Children();
    for (Node* child : children)
    {
        if (child->Name() == name)
        {
            return child;
        }
    }
    for (const Node* child : children)
    {
        if (Node* found = FindDeepChild(*child, name))
        {
            return found;
        }
    }
    return nullptr;
}

// Counts at most one match per child, and a child without one uses up no index, because `index--`
// runs only after a hit. With index 2 and an Icon below children 0, 2 and 3, the index goes 2, 1,
// 0 and the Icon below child 3 is returned. The children themselves are not compared.
Node* FindMatchInChildren(const Node& node, std::string_view name, int index)
{
    for (const Node* child : node.Children())
    {
        Node* found = FindDeepChild(*child, name);
        if (found && index-- == 0)
        {
            return found;
        }
    }
    return nullptr;
}

Node* FollowPath(const Node& scene, const std::vector<std::string>& parts)
{
    const Node* node = &scene;
    Node* target = nullptr;
    for (const std::string_view part : parts)
    {
        if (const std::size_t mark = part.find('#'); mark != std::string_view::npos)
        {
            const std::optional<int> index = Strings::ParseInt(part.substr(mark + 1));
            if (!index || *index < 0)
            {
                return nullptr;
            }
            target = FindMatchInChildren(*node, part.substr(0, mark), *index);
            continue;
        }
        node = target = FindDeepChild(*node, part);
        if (!target)
        {
            // `node` is null here too, and another pass would dereference it.
            break;
        }
    }
    return target;
}

} // namespace

void TutorialHelper::Describe(Type<TutorialHelper>& type)
{
    type.StaticMethod("TryGetScene",
                      [](const std::string& sceneName) {
                          // A scene that is not found reaches the caller as two nulls rather than
                          // as an empty optional.
                          const FoundScene scene = TryGetScene(sceneName).value_or(FoundScene());
                          return VarArgs{scene.root, scene.canvas};
                      })
        .StaticMethod("TrySearchTargetObject", &TrySearchTargetObject, {true})
        .StaticMethod("CalculateTutorialParameters", &CalculateTutorialParameters);
}

std::optional<TutorialHelper::FoundScene> TutorialHelper::TryGetScene(const std::string& sceneName)
{
    if (sceneName.empty())
    {
        Logger.Error("TryGetScene. Scene name is null or empty");
        return std::nullopt;
    }
    for (Node* root : Container::Get<IScenesManager>()->GetActiveScenesRoots())
    {
        if (root->Name() == sceneName)
        {
            return FoundScene{root, root->GetComponentInChildren<Canvas>()};
        }
    }
    Logger.ErrorFormat("TryGetScene. Scene \"{0}\" is not found", sceneName);
    return std::nullopt;
}

Node* TutorialHelper::TrySearchTargetObject(const Node& scene, std::string_view path, bool showLog)
{
    // Empty names are dropped, so "/Panel//Button" has two parts. A path with none, such as "/",
    // finds nothing and is logged as incorrect.
    const std::vector<std::string> parts = Strings::SplitAny(path, "/.", Strings::SplitOptions::RemoveEmpty);
    Node* target = FollowPath(scene, parts);
    if (!target && showLog)
    {
        Logger.ErrorFormat("TrySearchTargetObject. Path \"{0}\" is {1}", path,
                           parts.empty() ? "incorrect" : "not found");
    }
    return target;
}

Vector3 TutorialHelper::CalculateTutorialParameters(const Canvas* /*canvas*/, Vector2 center, float offset)
{
    // Floor rounds down on both sides of zero: an x of 10.6 with an offset of 2.5 gives 13, and a
    // y of -3.2 gives -4.
    return {std::floor(center.x + offset), std::floor(center.y), 0};
}

} // namespace Game::TutorialSystem
