#pragma once

// A merge event that a test runs by hand, and a fixture that opens its board in the whole game.

#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/economy/constants.h"
#include "game/events/merge_event_interfaces.h"
#include "game/events/stage_points.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/events/board.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "game/merge/events/merge_event_scenes.h"
#include "tests/game/events/fake_events.h"
#include "tests/support/game_test.h"

#include <stdexcept>

namespace Testing::MergeEvents
{

using namespace Game;
using namespace Game::GameEvents;
using namespace Game::MergeGames;
using OrvelEngine::GameEvents::EventState;

/// The info of merge event 1 with what its board reads and writes; the rest answers as a running event of a day
/// would, one that has started once and is not offered.
class FakeMergeInfo final : public FakeEventInfo, public IGameEventMerge1Info, public MergeEvent1::IResmProvder
{
public:
    explicit FakeMergeInfo(std::string name = "event_merge1") : FakeEventInfo(std::move(name), EventState::Started)
    {
        duration = Platform::TimeSpan::FromSeconds(86400);
    }

    // What the board uses.
    int InitFlag() const override { return initFlag; }
    void SetInitFlag(int value) override { initFlag = value; }
    int XpPoints() const override { return xp; }
    void SetXpPoints(int value) override { xp = value; }
    int StagesCompleted() const override { return stagesCompleted; }
    MergeEvent1::StagePoints& Points() override { return points; }
    MergeEvent1::IMergeEventResourceManager* Resm() const override { return resm.get(); }

    // The rest of a merge event's info.
    std::int64_t LaunchTime() const override { return 0; }
    int FailBubbleCount() const override { return 0; }
    void SetFailBubbleCount(int) override {}
    bool IsTimerActive() const override { return true; }
    std::int64_t JoinWindowTime() const override { return 0; }
    void SetJoinWindowTime(std::int64_t) override {}
    void TimeOut() override {}
    void AllStagesCompleted() override {}
    bool IsAllStagesCompleted() const override { return false; }
    IGameEventMergeBase& MergeEvent() override { throw std::logic_error("the board needs no runtime"); }
    IGameEventMerge1& GameEventMerge() override { throw std::logic_error("the board needs no runtime"); }
    void CheckAvailability() override {}
    void StageCompleted() override { ++stagesCompleted; }

    bool IsAvailable() const override { return false; }
    int StartsNumber() const override { return 1; }
    Platform::TimeSpan CurTime() const override { return Duration(); }

    int initFlag = 0;
    int xp = 0;
    int stagesCompleted = 0;
    MergeEvent1::StagePoints points;
    std::shared_ptr<MergeEvent1::MergeEventResourceManager> resm;
};

/// The whole game, with merge event 1 open and its board one call away. `Base` is a GameTest.
template <class Base>
class EventBoardFixture : public Base
{
protected:
    using Base::StepFrames;
    using Base::StepUntil;

    EventBoardFixture() : Base("test-content/event_boards") {}
    /// The game goes while the event that its board reads is still there.
    ~EventBoardFixture() override { Base::QuitGame(); }

    void Start()
    {
        Base::StartGame();
        info->resm = std::make_shared<MergeEvent1::MergeEventResourceManager>(Constants::MergeEvent1ScriptsFolder());
        info->points.Add(100, "lb_1");
        info->points.Add(200, "lb_2");
        info->points.Add(300, "lb_4");
        manager->current = info.get();
        Container::Register<IGameEventsManager>(manager);
    }

    void OpenBoard(const char* sceneName = "event_merge1")
    {
        auto* scenes = Container::Get<IScenesManager>();
        scenes->SwitchScene(sceneName);
        ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == sceneName && !FadeScreen::Fading(); }));
        scene = dynamic_cast<MergeEvent1::MergeEventSceneAbstract*>(scenes->CurSceneObject());
        ASSERT_TRUE(scene);
    }

    /// Leaves for the main screen, which also lets the board go, and opens it again.
    void ReopenBoard()
    {
        auto* scenes = Container::Get<IScenesManager>();
        scenes->SwitchScene(Constants::MainScreenSceneName);
        ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == "main_screen" && !FadeScreen::Fading(); }));
        StepFrames(2);
        OpenBoard();
    }

    Common::CellAbstract& CellAt(int index) const { return *scene->Board()->Item(index); }
    MergeEvent1::UiBoardItem& ItemAt(int index) const
    {
        return static_cast<MergeEvent1::UiBoardItem&>(CellAt(index).BoardItem());
    }
    /// The first cell that holds this key, or null.
    Common::CellAbstract* FindItem(std::string_view key) const
    {
        for (Common::CellAbstract* cell : scene->Board()->GetCellsWithItems())
        {
            if (cell->BoardItem().Key() == key && !cell->BoardItem().IsBlocked())
            {
                return cell;
            }
        }
        return nullptr;
    }
    /// Empties the inner cells, so that a test lays out what it needs.
    void ClearMiddle() const
    {
        for (int index = 0; index < scene->Board()->CellsCount(); ++index)
        {
            if (!ItemAt(index).IsBlocked() && !ItemAt(index).Locked())
            {
                ItemAt(index).Hide();
            }
        }
    }
    void RunInScript(const char* source) const { scene->LuaHelper()->LuaObject()->Run(source, "test"); }
    std::string ScriptGlobal(const char* name) const { return scene->LuaHelper()->GetGlobal(name).ToString(); }
    void Tap(Common::CellAbstract& cell) const
    {
        scene->OnClickItem(cell);
        StepFrames(1);
    }

    std::shared_ptr<FakeMergeInfo> info = std::make_shared<FakeMergeInfo>();
    std::shared_ptr<FakeEventsManager> manager = std::make_shared<FakeEventsManager>();
    Ref<MergeEvent1::MergeEventSceneAbstract> scene;
};

using EventBoardTest = EventBoardFixture<GameTest>;

} // namespace Testing::MergeEvents
