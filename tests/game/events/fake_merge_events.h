/*
 * Stands in for merge events in tests, with a runtime that does nothing but count some calls and
 * infos that keep XP, stages and the timer switch in plain fields. An info owns its runtime, and
 * Points() on either side leads to the same stage points, so a change made through one shows
 * through the other. The counts of AllStagesCompleted are separate: calling it on the info does
 * not reach the runtime.
 */
#pragma once

#include "game/events/merge_event_interfaces.h"
#include "game/events/stage_points.h"
#include "tests/game/events/fake_events.h"

#include <vector>

namespace Testing
{

/// A merge event's runtime that counts the windows it is asked to show.
struct FakeMergeRuntime final : Game::GameEvents::IGameEventMerge1,
                                Game::GameEvents::IGameEventMerge2,
                                Game::GameEvents::IGameEventMerge3
{
    const std::string& Name() const override { return name; }
    const std::string& ScriptsPath() const override { return name; }
    bool Initialize(const std::string&, OrvelEngine::GameEvents::IGameEventInfoBase&) override { return true; }
    bool Start() override { return true; }
    void Stop() override {}
    void Complete() override {}
    void OnMainButtonClickAction() override {}
    void OnTimeFinished() override {}
    void Close() override {}
    OrvelEngine::LuaScriptHelper* LuaHelper() const override { return nullptr; }
    void Dispose() override {}
    void Activate() override {}
    bool IsWindowAvailable() const override { return false; }
    // Returns false even though the call is counted, so a caller carries on as if no window had
    // opened. The count is of requests, not of windows shown.
    bool TryShowWindow() override
    {
        ++windowTries;
        return false;
    }
    void AllStagesCompleted() override { ++allStages; }
    // Turns true with the first AllStagesCompleted() on this runtime and stays so, as nothing
    // lowers the count.
    bool IsAllStagesCompleted() const override { return allStages > 0; }
    Game::MergeGames::MergeEvent1::IMergeEventResourceManager* Resm() const override { return nullptr; }
    Game::MergeGames::MergeEvent1::StagePoints& Points() override { return points; }

    std::string name = "event_merge";
    Game::MergeGames::MergeEvent1::StagePoints points;
    int windowTries = 0;
    int allStages = 0;
};

/// The part of a merge event's info that the screens read and write, over a fake runtime.
template <class Interface, class Runtime>
struct FakeMergeInfoBase : FakeEventInfo, Interface
{
    // The info is in the Started state from the outset, so a test needs no activation or start
    // before it uses it.
    explicit FakeMergeInfoBase(std::string name) : FakeEventInfo(std::move(name), EventState::Started) {}

    int InitFlag() const override { return 0; }
    void SetInitFlag(int) override {}
    std::int64_t LaunchTime() const override { return 0; }
    int FailBubbleCount() const override { return 0; }
    void SetFailBubbleCount(int) override {}
    bool IsTimerActive() const override { return timerActive; }
    std::int64_t JoinWindowTime() const override { return 0; }
    void SetJoinWindowTime(std::int64_t) override {}
    int XpPoints() const override { return xp; }
    void SetXpPoints(int value) override { xp = value; }
    int StagesCompleted() const override { return stagesCompleted; }
    void TimeOut() override {}
    void AllStagesCompleted() override { ++allStagesCalls; }
    bool IsAllStagesCompleted() const override { return allStagesCalls > 0; }
    Game::MergeGames::MergeEvent1::StagePoints& Points() override { return runtime.points; }
    Game::GameEvents::IGameEventMergeBase& MergeEvent() override { return runtime; }
    void CheckAvailability() override {}
    // One runtime type implements the three merge interfaces, so the same field can be returned as
    // whichever of them the template names.
    Runtime& GameEventMerge() override { return runtime; }

    FakeMergeRuntime runtime;
    int xp = 0;
    int stagesCompleted = 0;
    int allStagesCalls = 0;
    bool timerActive = true;
};

// Completing a stage here carries no index, so only the number of stages is kept.
struct FakeMerge1Info final
    : FakeMergeInfoBase<Game::GameEvents::IGameEventMerge1Info, Game::GameEvents::IGameEventMerge1>
{
    FakeMerge1Info() : FakeMergeInfoBase("event_merge1") {}
    void StageCompleted() override { ++stagesCompleted; }
};

// Serves the two events whose stages are completed by index. The constructor is inherited, so the
// test supplies the event's name.
template <class Interface, class Runtime>
struct FakeDecorInfo final : FakeMergeInfoBase<Interface, Runtime>
{
    using FakeMergeInfoBase<Interface, Runtime>::FakeMergeInfoBase;

    int ShowDecorProgressWindow() const override { return progressShown; }
    void SetShowDecorProgressWindow(int value) override { progressShown = value; }
    const std::vector<int>& CompletedStages() const override { return completed; }
    void CompleteStage(int index) override
    {
        // Order and repeats are kept: completing stage 2 twice leaves {2, 2} and a count of 2.
        completed.push_back(index);
        // The base depends on the template's parameters, so the field is found only through this.
        ++this->stagesCompleted;
    }

    int progressShown = 0;
    std::vector<int> completed;
};

using FakeMerge2Info = FakeDecorInfo<Game::GameEvents::IGameEventMerge2Info, Game::GameEvents::IGameEventMerge2>;
using FakeMerge3Info = FakeDecorInfo<Game::GameEvents::IGameEventMerge3Info, Game::GameEvents::IGameEventMerge3>;

} // namespace Testing
