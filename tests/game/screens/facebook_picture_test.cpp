/*
 * Runs the main screen against local services and a fake social account, and waits for the
 * account's photo to appear. The fixture puts the fake account and the services' address into
 * shared slots before the game starts, and clears both once it has quit. The test starts the game
 * twice, signed out and then signed in, and polls the scene until a deadline.
 */
#include "engine/core/container.h"
#include "engine/online/services_endpoint.h"
#include "engine/online/social/facebook.h"
#include "engine/online/social/sign_in_services.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/json/json.h"
#include "platform/objects/node.h"
#include "tests/support/fake_social_sdk.h"
#include "tests/support/game_test.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Game::UI
{
namespace
{

/// The main screen with a social account linked: its photo comes from the local services' avatars.
class FacebookPictureTest : public Testing::GameTest
{
protected:
    FacebookPictureTest()
    {
        EXPECT_TRUE(services.Start());
        sdk->loggedIn = true;
        const Json answer{{"picture",
                           {{"data",
                             {{"cache_key", "avatar2"},
                              {"is_silhouette", false},
                              {"url", services.BaseUrl() + "/social/avatar/2.jpg"}}}}}};
        // The same answer as text and as parsed JSON; both come from one value so that they can't
        // disagree.
        sdk->graphAnswers["me"] = {.rawResult = DumpJson(answer), .result = answer};
        Social::SetSharedSocialSdk(sdk);
        OrvelEngine::Services::ServicesEndpoint endpoint;
        endpoint.base = services.BaseUrl();
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(endpoint);
    }

    ~FacebookPictureTest() override
    {
        // The game quits while the endpoint, the account and the services are still in place;
        // members are destroyed after this body.
        QuitGame();
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
        Social::SetSharedSocialSdk(nullptr);
    }

    // Looks the nodes up afresh on each call and gives null while one of them is missing, so it
    // can be polled during a start.
    static Platform::Node* Photo()
    {
        auto* scenes = Container::TryGet<IScenesManager>();
        Platform::Node* root = scenes ? scenes->CurSceneRoot() : nullptr;
        Platform::Node* picture = root ? root->FindDescendant("FacebookPicture") : nullptr;
        return picture ? picture->FindDescendant("Photo") : nullptr;
    }

    // Declared before the services, which take its path when built and must be destroyed first.
    Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store.Path()}};
    std::shared_ptr<Testing::FakeSocialSdk> sdk = std::make_shared<Testing::FakeSocialSdk>();
};

TEST_F(FacebookPictureTest, TheLinkedAccountsPhotoShowsBesideTheOptions)
{
    // The account is linked to a game that an earlier start began: a new game signs out of it.
    sdk->loggedIn = false;
    StartGame();
    QuitGame();
    sdk->loggedIn = true;
    StartGame();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(Photo() && Photo()->ActiveInHierarchy()) && std::chrono::steady_clock::now() < end)
    {
        // Frames are stepped, but the deadline runs in real time, so the short sleep leaves the
        // services time to answer.
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(Photo() && Photo()->ActiveInHierarchy());
    EXPECT_THAT(sdk->graphPaths, testing::Contains(testing::StartsWith("me?fields=picture.width(")));
    if (const char* folder = std::getenv("ORVEL_SCREENSHOTS"))
    {
        EXPECT_TRUE(Graphics::CaptureToPng(std::filesystem::path(folder) / "main_screen_photo.png"));
    }
}

} // namespace
} // namespace Game::UI
