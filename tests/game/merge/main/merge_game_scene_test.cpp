// What playtest scripts cannot reach: services that the game does not have yet, and a real window.

#include "game/merge/main/scene/merge_game_scene.h"

#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/i_merge_game_resource_manager.h"
#include "game/store/bank_manager.h"
#include "game/store/game_ad_manager.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
#include "platform/os/clock.h"
#include "platform/types/type.h"
#include "tests/support/game_test.h"
#include "tests/support/virtual_display.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

class WatchedVideos final : public Ads::IGameAdManager
{
public:
    bool Enabled() const override { return true; }
    bool CanShowRewardedAd() const override { return true; }
    void ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction) override
    {
        sources.push_back(source);
        completeAction(true);
    }

    std::vector<std::string> sources;
};

class VisitedBank final : public Bank::IBankManager
{
public:
    bool OpenShop(CurrencyType currency, bool, Callback<void()>) override
    {
        pages.push_back(currency);
        return false;
    }
    bool OpenShop(Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }

    std::vector<CurrencyType> pages;
};

class MainGameTest : public Testing::GameTest
{
protected:
    MainGameTest() : GameTest("test-content/main_game") {}

    void OpenBoard()
    {
        StartGame();
        auto* scenes = Container::Get<IScenesManager>();
        scenes->SwitchScene("merge_game");
        ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == "merge_game" && !FadeScreen::Fading(); }));
        scene = dynamic_cast<MergeGameScene*>(scenes->CurSceneObject());
    }

    Common::CellAbstract& CellAt(int index) const { return *scene->Board()->Item(index); }
    void RunInScript(const char* source) const { scene->LuaHelper()->LuaObject()->Run(source, "test"); }
    Node& Find(const char* name) const { return *scene->GetNode().FindDescendant(name); }

    static void Press(const Node& button)
    {
        ASSERT_TRUE(button.ActiveInHierarchy()) << button.Name();
        button.GetComponent<Button>()->OnClick.Invoke();
        Wait(1);
    }

    Ref<MergeGameScene> scene;
};

TEST_F(MainGameTest, VideosOpenBubblesAndUnlockEmitters)
{
    OpenBoard();
    const auto videos = std::make_shared<WatchedVideos>();
    Container::Register<Ads::IGameAdManager>(videos);
    RunInScript(R"(
        told = ""
        function extern_CanOpenBubbleByAds() return true end
        function extern_GetEmitterAdsItems() return 1 end
        for _, hook in ipairs { "AdsBubbleRemoved", "OpenBubbleByAds", "EmitterAdsShown" } do
            _G["extern_" .. hook] = function() told = told .. hook .. " " end
        end)");

    int index = 30;
    for (const char* bubble : {R"({"bt":2,"bet":9000000000})", R"({"bt":1,"bet":9000000000})"})
    {
        Common::CellAbstract& cell = CellAt(index++);
        cell.BoardItem().AssignKey("a2", bubble);
        scene->OnClickItem(cell);
        Press(Find("OpenBubbleByVideo"));
        EXPECT_FALSE(cell.BoardItem().InBubble());
    }

    Emitter& emitter = *scene->LevelEmitters().at(0);
    while (!emitter.Locked())
    {
        emitter.NextItem();
    }
    emitter.OnClick.Invoke(&emitter);
    Wait(1);
    Press(*Container::Get<IWindowsManager>()->GetWindow("WinUnlockEmitter")->GetNode().FindDescendant("Video"));
    EXPECT_FALSE(emitter.Locked());
    EXPECT_EQ(emitter.ItemsCount(), 1);

    EXPECT_EQ(videos->sources, (std::vector<std::string>{"mg_bubble", "mg_open_bubble", "mg_emitter"}));
    EXPECT_EQ(scene->LuaHelper()->GetGlobal("told").ToString(), "AdsBubbleRemoved OpenBubbleByAds EmitterAdsShown ");
}

TEST_F(MainGameTest, AnEmitterShortOfEnergyOpensTheBank)
{
    OpenBoard();
    const auto bank = std::make_shared<VisitedBank>();
    Container::Register<Bank::IBankManager>(bank);
    auto* player = Container::Get<IPlayerGame>();
    player->ModifyCurrency(CurrencyType::Energy, -player->GetCurrencyValue(CurrencyType::Energy));

    Press(*Find("Emitter4").Find("Button"));
    EXPECT_EQ(bank->pages, std::vector{CurrencyType::Energy});
    EXPECT_EQ(scene->LevelEmitters().at(0)->ItemsCount(), 3);
}

TEST_F(MainGameTest, EachEmitterIconIsQueuedOnce)
{
    StartGame();
    auto& resm = *Container::Get<IMergeGameResourceManager>();
    std::vector<std::string> keys;
    for (const auto& task : resm.GetPreloadGraphResources())
    {
        keys.push_back(task.ResourceKey());
        task.Load();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"test_items:a_icon", "test_items:b_icon"}));
    EXPECT_TRUE(resm.GetPreloadGraphResources().empty());

    resm.UnloadAll();
    EXPECT_TRUE(resm.GetEmitterIconResource("a")->GetLoadedSprite());
    EXPECT_FALSE(resm.GetEmitterIconResource("none"));
}

TEST_F(MainGameTest, PlaysAMergeWithRealInput)
{
    if (Testing::RanOnVirtualDisplay())
        return;

    const auto window = Window::Open("Board");
    ASSERT_TRUE(window) << window.Error();
    OpenBoard();
    constexpr int From = 30;
    constexpr int To = 32;
    CellAt(From).BoardItem().AssignKey("a1");
    CellAt(To).BoardItem().AssignKey("a1");

    // The window is as large as the screen, and counts its rows from the top.
    const auto moveTo = [this](int index) {
        const Vector2 point = CellAt(index).GetRectTransform().ScreenBounds().Center();
        return Format("mousemove --window %1 {0} {1} sleep 0.3 ", static_cast<int>(point.x),
                      Screen::Height() - static_cast<int>(point.y));
    };
    const std::string drag = moveTo(From) + "mousedown 1 sleep 0.3 " + moveTo(From + 1) + moveTo(To) + "mouseup 1";
    std::system(("xdotool search --sync --name Board " + drag + " &").c_str());

    const double deadline = Clock::HardwareSeconds() + 60;
    RunMainLoop(**window, [&](float seconds) {
        Frame::Step(seconds);
        if (scene->SelectedCell() == &CellAt(To) || Clock::HardwareSeconds() > deadline)
        {
            Lifecycle::RequestQuit();
        }
    });

    const Common::BoardRows stored = DbAccess().ReadBoard();
    EXPECT_FALSE(stored.contains(From));
    EXPECT_EQ(stored.at(To).Key, "a2");
}

} // namespace
} // namespace Game::MergeGames::MergeGame
