/*
 * Fills the join, result and score windows from positional arguments in `Initialize`. The score
 * window takes one of two paths: finish mode hands place and loot box to the view, while progress
 * mode turns the gap between handled and completed activities into slider steps.
 * `ShowWaypointProgress` builds the steps, `PlayStep` and `OnStepEnd` take turns until none is
 * left, and `FinishSteps` stores what was shown. An `_animIndex` of -1 means that no step is
 * running.
 */
#include "game/screens/tournaments/tournament_windows.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/loot_box_manager.h"
#include "game/screens/tournaments/tournament_view.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <cmath>

namespace Game::Windows
{

namespace
{

// A full bar would take 6 seconds, but `PlayStep` caps each step at `StepMaxSeconds`. A stretch of
// 0.1 takes 0.6 s, and anything above about 0.183 of a bar takes the same 1.1 s.
constexpr float StepSecondsPerBar = 6;
constexpr float StepMaxSeconds = 1.1f;
constexpr float FirstStepDelay = 0.1f;

std::string Common(std::string_view key)
{
    return LocaleManager::Instance()->GetString("common", key);
}

void OpenHowToPlay(OrvelEngine::Windows::IWindowsManager* windows, const std::string& text)
{
    if (windows)
    {
        windows->OpenWindow("Win1BtnDlg", {text, Common("BTN_OK"), true});
    }
}

} // namespace

void WinTournamentJoinAbstract::Describe(Type<WinTournamentJoinAbstract>& type)
{
    type.Base<WinGameEventInfoAbstract>()
        .Property("CurrencyIconName", &WinTournamentJoinAbstract::CurrencyIconName)
        .Property("MinItemsLevel", &WinTournamentJoinAbstract::MinItemsLevel);
}

// Takes six arguments by position, so the opener has to pass all of them. A value that can't be
// read as the expected type falls back to an empty string, 0 or false.
void WinTournamentJoinAbstract::Initialize(const WindowArgs& args)
{
    WinGameEventInfoAbstract::Initialize({args[0]});
    _currencyIconName = args[1].TryGet<std::string>().value_or("");
    _minItemsLevel = args[2].TryGet<int>().value_or(0);
    const std::int64_t needed = args[3].TryGet<std::int64_t>().value_or(0);
    const std::int64_t reached = args[4].TryGet<std::int64_t>().value_or(0);
    const bool canJoin = args[5].TryGet<bool>().value_or(false);
    if (text1)
    {
        text1->SetText(
            Format(Locale()->GetString("TEXT_NEED"), Helpers::Tools::NumberToString(needed), _currencyIconName));
    }
    if (text2)
    {
        text2->SetText(
            Format(Locale()->GetString("TEXT_HAVE"), Helpers::Tools::NumberToString(reached), _currencyIconName));
    }
    SetOkButtonText(Common(canJoin ? "BTN_PLAY" : "BTN_OK"));
}

void WinTournamentJoinAbstract::OnInfoClick()
{
    OpenHowToPlay(WindowsManager(), Format(Locale()->GetString("HOW_TO_PLAY"), _minItemsLevel, _currencyIconName));
}

void WinTournamentJoin::Describe(Type<WinTournamentJoin>& type)
{
    type.Base<WinTournamentJoinAbstract>();
}

void WinBoardGameJoin::Describe(Type<WinBoardGameJoin>& type)
{
    type.Base<WinTournamentJoinAbstract>();
}

void WinBoardGameFinished::Describe(Type<WinBoardGameFinished>& type)
{
    type.Base<WindowAbstract>()
        .Field("placePanel", &WinBoardGameFinished::placePanel)
        .Field("placeText", &WinBoardGameFinished::placeText)
        .Field("rewardPanel", &WinBoardGameFinished::rewardPanel);
}

std::vector<ResourceSystem::ResourceLoadTask> WinBoardGameFinished::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "event_boardgame_finish_win", this}};
}

// A place below 1 hides the place panel and leaves its text untouched. A null or empty reward
// hides the reward panel, and the button then says OK instead of offering a claim.
void WinBoardGameFinished::Initialize(const WindowArgs& args)
{
    const int place = args.empty() ? 0 : args[0].TryGet<int>().value_or(0);
    placePanel->SetActive(place >= 1);
    if (place >= 1)
    {
        placeText->SetText(Helpers::Tools::NumberToString(place));
    }
    const auto* reward = args.size() >= 2 ? args[1].TryGet<Types::Reward*>().value_or(nullptr) : nullptr;
    const bool shown = reward && !reward->IsEmpty();
    rewardPanel->GetNode().SetActive(shown);
    if (shown)
    {
        rewardPanel->AddReward(*reward);
    }
    SetButtonText(btnOk.Get(), Common(shown ? "BTN_CLAIM" : "BTN_OK"));
}

void WinTournamentScore::Describe(Type<WinTournamentScore>& type)
{
    type.Base<WindowAbstract>()
        .Field("btnInfo", &WinTournamentScore::btnInfo)
        .Field("tournamentView", &WinTournamentScore::tournamentView)
        .Field("waypointReward", &WinTournamentScore::waypointReward)
        .Field("progressSlider", &WinTournamentScore::progressSlider)
        .Field("progressText", &WinTournamentScore::progressText)
        .Property("FinishMode", &WinTournamentScore::FinishMode);
}

std::vector<ResourceSystem::ResourceLoadTask> WinTournamentScore::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "event_tournament_score_win", this}};
}

void WinTournamentScore::Initialize(const WindowArgs& args)
{
    info = dynamic_cast<GameEvents::IGameEventTournamentInfo*>(args[0].IfObject());
    _currencyIconName = args[1].TryGet<std::string>().value_or("");
    _minItemsLevel = args[2].TryGet<std::int64_t>().value_or(0);
    animationHandler = std::make_shared<OrvelEngine::AnimationHandler>();
    btnInfo->OnClick.AddListener(this, &WinTournamentScore::OnInfoButton);
    waypointReward->OnClick.AddListener(this, &WinTournamentScore::OnWaypointReward);
    _animIndex = -1;
    _pCounterTemplate = Locale()->GetString("GIFTS_COUNTER");

    // A fourth argument switches to finish mode, and the box is read from the fifth, so the opener
    // passes both or neither. The early return leaves `_tournament` unset and the timer without a
    // listener.
    if (args.size() > 3)
    {
        _finishMode = true;
        btnInfo->GetNode().SetActive(false);
        auto box = SharedFrom(args[4].TryGet<Types::LootBoxes::ILootBox*>().value_or(nullptr));
        tournamentView->InitFinish(info, args[3].TryGet<int>().value_or(0), std::move(box));
        return;
    }

    _tournament = info ? info->GameEventTournament() : nullptr;
    tournamentView->InitProgress(info, false);
    if (info)
    {
        info->TimerFinishEvent().AddListener(this, &WinTournamentScore::OnTimerFinished);
        timerSubscribed = true;
    }
    ShowWaypointProgress();
}

void WinTournamentScore::OnInfoButton()
{
    OpenHowToPlay(WindowsManager(), Format(Locale()->GetString("HOW_TO_PLAY"), _minItemsLevel, _currencyIconName));
}

int WinTournamentScore::WaypointsCount()
{
    const auto waypoints = _tournament ? _tournament->WaypointsData() : nullptr;
    return waypoints ? static_cast<int>(waypoints->size()) : 0;
}

// Opens the content of the current waypoint's reward at the pointer. With 3 waypoints, a handled
// progress of 1.4 gives index 1, and 3.0 gives 3, cut to 2, so a finished way still shows its last
// reward.
void WinTournamentScore::OnWaypointReward()
{
    if (_finishMode || !_tournament)
    {
        return;
    }
    const auto waypoints = _tournament->WaypointsData();
    if (!waypoints || waypoints->empty())
    {
        return;
    }
    const int count = static_cast<int>(waypoints->size());
    const float handled = _tournament->GetWaypointProgress(_tournament->GetHandledActivitiesCount());
    const int index = std::min(static_cast<int>(std::floor(handled)), count - 1);
    const auto& waypoint = (*waypoints)[static_cast<std::size_t>(std::max(index, 0))];
    if (auto* windows = WindowsManager(); windows && waypoint && waypoint->Reward())
    {
        const Vector2 pointer = InputSystem::InputManager::Instance()->ScreenPosition();
        windows->OpenWindowPopUp("WinLootBoxContent", {Value::From(pointer), waypoint->Reward()});
    }
}

void WinTournamentScore::OnTimerFinished()
{
    Close();
}

void WinTournamentScore::SetCounter(int reached)
{
    if (progressText)
    {
        progressText->SetText(Format(_pCounterTemplate, Helpers::Tools::NumberToString(reached),
                                     Helpers::Tools::NumberToString(WaypointsCount())));
    }
}

// Each step stays inside one waypoint's bar, so `From` and `To` are fractions of that bar and
// `WpIndex` is the whole part. From 0.5 to 2.25 come three steps: 0.5 to 1 on waypoint 0 and 0 to
// 1 on waypoint 1, both with a reward, then 0 to 0.25 on waypoint 2 without one.
std::vector<WinTournamentScore::ProgressAnimData> WinTournamentScore::SplitProgress(float handled, float completed)
{
    std::vector<ProgressAnimData> steps;
    if (completed <= handled)
    {
        return steps;
    }
    float a = handled;
    float f = std::floor(a) + 1;
    while (true)
    {
        const float whole = std::floor(a);
        steps.push_back({a - whole, completed < f ? completed - std::floor(completed) : 1, static_cast<int>(whole),
                         completed >= f});
        // Equality has to stop the loop too. From 0.5 to 2 it ends after waypoint 1's full bar;
        // going on would add a step from 0 to 0 on waypoint 2.
        if (completed <= f)
        {
            break;
        }
        a = f;
        f += 1;
    }
    return steps;
}

void WinTournamentScore::ShowWaypointProgress()
{
    const int count = WaypointsCount();
    if (count == 0)
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": 'No waypoints' mode is not implemented!");
        return;
    }
    _animCompleted = _tournament->GetComplededActivitiesCount();
    const float completed = _tournament->GetWaypointProgress(_animCompleted);
    const float handled = _tournament->GetWaypointProgress(_tournament->GetHandledActivitiesCount());
    const int reached = static_cast<int>(std::floor(handled));
    // With 3 waypoints, a handled progress of 1.4 puts the bar at 0.4 and the counter at 1. At 3
    // no waypoint is left, so the bar stays full rather than dropping to 0.
    progressSlider->SetValueWithoutNotify(reached < count ? handled - static_cast<float>(reached) : 1);
    SetCounter(reached);

    _animData = SplitProgress(handled, completed);
    if (_animData.empty())
    {
        return;
    }
    tournamentView->SetLockRankAnimation(true);
    _flagWaypointReward = false;
    _animIndex = 0;
    PlayStep();
}

// Needs an `_animIndex` inside `_animData`. The next step starts only from `OnStepEnd`, so the
// steps move the slider one after another, and only the first one is delayed.
void WinTournamentScore::PlayStep()
{
    const ProgressAnimData& step = _animData[static_cast<std::size_t>(_animIndex)];
    const float seconds = std::min((step.To - step.From) * StepSecondsPerBar, StepMaxSeconds);
    Tween tween =
        Tween::Value(progressSlider.Get(), step.From, step.To, seconds,
                     Callback<void(float)>(this, [this](float value) { progressSlider->SetValueWithoutNotify(value); }))
            .Ease(Ease::InOutSine);
    if (_animIndex == 0)
    {
        tween = tween.Delay(FirstStepDelay);
    }
    animationHandler->RegisterEx(tween,
                                 OrvelEngine::AnimationCallback(this, [this](int, bool forced) { OnStepEnd(forced); }));
}

// A forced end grants no waypoint, starts no step and leaves the handled count alone. The test for
// a negative index covers callbacks that come after `FinishSteps` emptied the list, when the
// lookup below would be out of range.
void WinTournamentScore::OnStepEnd(bool forced)
{
    if (forced || _animIndex < 0)
    {
        return;
    }
    const ProgressAnimData step = _animData[static_cast<std::size_t>(_animIndex)];
    if (step.IsReward)
    {
        _flagWaypointReward = true;
        SetCounter(step.WpIndex + 1);
        // Between steps the next tween brings the bar back to 0, so only a run that ends exactly
        // on a waypoint needs the reset. With 3 waypoints, stopping on the second empties the bar;
        // stopping on the third leaves it full, as `ShowWaypointProgress` would draw it.
        const bool last = _animIndex + 1 == static_cast<int>(_animData.size());
        if (last && step.To == 1 && step.WpIndex + 1 < WaypointsCount())
        {
            // The next waypoint's bar starts empty.
            progressSlider->SetValueWithoutNotify(0);
        }
        _tournament->WaypointRewardHandler(step.WpIndex);
    }
    if (++_animIndex < static_cast<int>(_animData.size()))
    {
        PlayStep();
        return;
    }
    FinishSteps();
}

// A run begun at 120 activities that ends with 150 stores 120, and one that ends with 0 stores 0.
// The count is stored and the index set to -1 before `Close`, so that a step callback raised while
// closing returns at once.
void WinTournamentScore::FinishSteps()
{
    // Points that were answered while the bar moved may have reached a waypoint that no step granted: marked handled,
    // it would never be paid. They are left for the next time the bar is shown; a run that ended meanwhile counts none.
    _tournament->SetHandledActivitiesCount(std::min(_animCompleted, _tournament->GetComplededActivitiesCount()));
    _animData.clear();
    _animIndex = -1;
    tournamentView->SetLockRankAnimation(false);
    if (_flagWaypointReward)
    {
        Close();
        if (auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>())
        {
            boxes->OpenLootBoxes();
        }
    }
}

// The handler is tested because it exists only once `Initialize` has run. Clearing
// `timerSubscribed` keeps a second call from removing the listener again.
void WinTournamentScore::OnClose(bool forced)
{
    if (!_finishMode && timerSubscribed && info)
    {
        info->TimerFinishEvent().RemoveListener(this, &WinTournamentScore::OnTimerFinished, true);
    }
    timerSubscribed = false;
    if (animationHandler)
    {
        animationHandler->CancelAll();
    }
    WindowAbstract::OnClose(forced);
}

void RegisterTournamentWindowTypes()
{
    RegisterType<GameEvents::UI::MergeTournamentView>();
    RegisterType<WinTournamentJoin>();
    RegisterType<WinBoardGameJoin>();
    RegisterType<WinBoardGameFinished>();
    RegisterType<WinTournamentScore>();
}

} // namespace Game::Windows
