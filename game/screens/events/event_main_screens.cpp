/*
 * Runs the main screens of the merge events, which draw their stages from the event's XP and pay
 * each reached stage with a loot box. OnInit finds the event and the managers, activation
 * subscribes to the timer and calls UpdateProgress, and deactivation unsubscribes. In the first
 * event's screen UpdateProgress pays by itself; in a decor screen it only offers fragments, and
 * the click on one pays. The click then flies a star to the fragment and opens the boxes, whose
 * callback calls UpdateProgress again, so that several reached stages are chosen one after
 * another.
 */
#include "game/screens/events/event_main_screens.h"

#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/core/scene_utils.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/economy/game_analytics.h"
#include "game/economy/loot_box.h"
#include "game/economy/loot_box_manager.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "game/screens/events/decor_star_view.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <optional>

namespace Game::UI
{

using OrvelEngine::GameEvents::EventState;

namespace
{

constexpr float PulseTime = 0.8f;
constexpr float PulseScaleMin = 0.8f;
constexpr float FlightTime = 0.4f;
// Peak of the extra scale in mid-flight: 0.25 makes the star 1.25 times its size at the halfway
// point.
constexpr float FlightGrowth = 0.25f;
constexpr float ApplyTime = 0.8f;
constexpr float ApplyShrinkShare = 0.3f;
constexpr float PanelTime = 0.2f;
constexpr float ProgressWindowDelay = 0.25f;
constexpr const char* StarLandedSound = "common:collection_completed";

// Null both without an events manager and without a current event. The callers' dynamic_cast
// passes null through and also gives null for an event of another kind, so one check in each
// OnInit covers all three cases.
GameEvents::IStandaloneGameEventInfo* CurrentEvent()
{
    auto* manager = Container::TryGet<GameEvents::IGameEventsManager>();
    return manager ? manager->CurrentEventInfo() : nullptr;
}

} // namespace

// Called even when OnInit found no event, so info may be null. The two managers may be absent as
// well, and their users test them before each use.
void EventMergeMainScreenBase::BindButtons(GameEvents::IGameEventMergeInfo* info)
{
    timerInfo = info;
    _lootBoxManager = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    _gameAnalyticsManager = Container::TryGet<Analytics::IGameAnalyticsManager>();
    // The reference is tested at the click, not at binding, since the button is bound with or
    // without an event.
    btnBack->OnClick.AddListener(this, [info = Ref(info)] {
        if (info)
        {
            info->Close();
        }
    });
    btnPlay->OnClick.AddListener(this, [this] {
        if (LuaHelper())
        {
            LuaHelper()->CallFunction("extern_OnClickPlay");
        }
    });
}

// Both callers pass the count read after the stage was completed, not the index of the stage.
void EventMergeMainScreenBase::SendWaypointEvent(int stagesCompleted) const
{
    if (_gameAnalyticsManager && timerInfo)
    {
        _gameAnalyticsManager->Send(Analytics::AnalyticsEvent("game_event_waypoint")
                                        .AddAttribute("entity_name", timerInfo->Name())
                                        .AddMetric("entity_value", stagesCompleted));
    }
}

void EventMergeMainScreenBase::SubscribeTimer(GameEvents::IGameEventMergeInfo* info)
{
    // Stored before the early return, because UpdateView and SendWaypointEvent read it even when
    // no timer is running.
    timerInfo = info;
    if (!info || !info->IsTimerActive() || _eventSubscribeFlag)
    {
        return;
    }
    info->TimerUpdateEvent().AddListener(this, &EventMergeMainScreenBase::UpdateTimer);
    // Writes the time at once; otherwise the label would keep its old text until the next timer
    // update.
    UpdateTimer(info->CurTime());
    info->TimerFinishEvent().AddListener(this, &EventMergeMainScreenBase::UpdateView);
    _eventSubscribeFlag = true;
}

void EventMergeMainScreenBase::UnsubscribeTimer()
{
    // The flag is cleared even when the info is gone, so that a later activation can subscribe
    // again. When SubscribeTimer returned early the flag is still false, and there is nothing to
    // remove.
    if (!std::exchange(_eventSubscribeFlag, false) || !timerInfo)
    {
        return;
    }
    timerInfo->TimerUpdateEvent().RemoveListener(this, &EventMergeMainScreenBase::UpdateTimer, true);
    timerInfo->TimerFinishEvent().RemoveListener(this, &EventMergeMainScreenBase::UpdateView, true);
}

void EventMergeMainScreenBase::UpdateTimer(TimeSpan time)
{
    timerText->SetText(Helpers::Tools::TimeToString(std::max(0.0f, static_cast<float>(time.TotalSeconds()))));
}

// Also the listener for the timer's end, so that play and the timer are judged anew at that
// moment. Without an info both are hidden.
void EventMergeMainScreenBase::UpdateView()
{
    ShowPlay(timerInfo && timerInfo->State() == EventState::Started && timerInfo->IsTimerActive());
}

void EventMergeMainScreenBase::ShowPlay(bool value)
{
    btnPlay->GetNode().SetActive(value);
    timerPanel->SetActive(value);
}

void EventMerge1MainScreen::Describe(Type<EventMerge1MainScreen>& type)
{
    using Self = EventMerge1MainScreen;
    type.Base<LocationScene>()
        .Field("btnPlay", &Self::btnPlay)
        .Field("btnBack", &Self::btnBack)
        .Field("timerPanel", &Self::timerPanel)
        .Field("timerText", &Self::timerText)
        .Field("stages", &Self::stages)
        .Property("EventInfo", &Self::EventInfo)
        .Property("SelectionIndex", &Self::SelectionIndex)
        .Method("UpdateProgress", &Self::UpdateProgress);
}

std::string EventMerge1MainScreen::GetLuaScriptPath() const
{
    return Utils::PathCombine(Constants::MergeEvent1ScriptsFolder(), "main_screen.lua");
}

void EventMerge1MainScreen::OnInit()
{
    LocationScene::OnInit();
    _eventMerge1Info = dynamic_cast<GameEvents::IGameEventMerge1Info*>(CurrentEvent());
    BindButtons(_eventMerge1Info.Get());
    _selectionIndex = -1;
    if (!_eventMerge1Info)
    {
        ConsoleLogger(typeid(*this)).Error("No current merge event 1!");
        ShowPlay(false);
        return;
    }
    // Stages may already be paid here, but their boxes stay unopened until _onActivate draws again
    // with openLootBoxes set.
    UpdateProgress(_eventMerge1Info->XpPoints(), false);
}

// Draws first, then pays. With 1 stage paid and XP at index 2 with progress 0.4, markers 0 and 1
// are full, marker 2 is current at 0.4 and the rest are empty; the second loop then pays stage 1
// and leaves the selection at 2. Once paid equals the reached index that loop does not run, so
// repeated drawings pay nothing more.
void EventMerge1MainScreen::UpdateProgress(int xp, bool openLootBoxes)
{
    auto* info = _eventMerge1Info.Get();
    if (!info)
    {
        return;
    }
    const auto& points = info->Points();
    // A copy from before any payment: it marks the markers as paid and gives the second loop its
    // start, while the event's own count moves on inside that loop.
    const int paid = info->StagesCompleted();
    const auto progress = points.GetProgress(xp);
    const int count = static_cast<int>(stages.size());
    for (int index = 0; index < count; ++index)
    {
        const bool current = index == progress.index;
        const float value = current ? progress.progress : index < progress.index ? 1.0f : 0.0f;
        if (current)
        {
            _selectionIndex = index;
        }
        stages[index]->Setup(index + 1, current, index < paid, value);
    }
    for (int stage = paid; stage < progress.index; ++stage)
    {
        const auto box =
            _lootBoxManager ? _lootBoxManager->CreateLootBox(points[stage].value_or(""), LootboxSource) : nullptr;
        // The chest and the stage's count are saved together, so that a stage is neither lost nor paid twice.
        const TransactionScope transaction;
        // A refused chest leaves this stage, and every later one, to the next drawing.
        if (!box || !_lootBoxManager->AddLootBox(box))
        {
            break;
        }
        // The points may list more stages than the screen has markers. Such a stage is still paid,
        // only not drawn.
        if (stage < count)
        {
            stages[stage]->Setup(stage + 1, false, true, 1);
        }
        // Moves the pulse on to the marker after the paid one. This can equal the number of
        // markers, which is why the pulse checks the range.
        _selectionIndex = stage + 1;
        info->StageCompleted();
        SendWaypointEvent(info->StagesCompleted());
    }
    // The count is read again because the loop may have raised it. Without the test for an empty
    // points table, 0 >= 0 would finish the event at once.
    if (points.Count() > 0 && info->StagesCompleted() >= points.Count())
    {
        _selectionIndex = -1;
        info->AllStagesCompleted();
        ShowPlay(false);
    }
    if (openLootBoxes && _lootBoxManager)
    {
        _lootBoxManager->OpenLootBoxes();
    }
}

void EventMerge1MainScreen::_onActivate()
{
    LocationScene::_onActivate();
    SubscribeTimer(_eventMerge1Info.Get());
    // Has to come before UpdateProgress, which hides play when all stages are paid; in the other
    // order UpdateView could show it again.
    UpdateView();
    if (_eventMerge1Info)
    {
        UpdateProgress(_eventMerge1Info->XpPoints(), true);
    }
    StartSelectionPulse();
}

void EventMerge1MainScreen::_onDeactivate()
{
    LocationScene::_onDeactivate();
    pulse.Cancel(true);
    UnsubscribeTimer();
}

void EventMerge1MainScreen::StartSelectionPulse()
{
    // Stops the former pulse first, so that two tweens never scale the markers at the same time.
    pulse.Cancel();
    pulse = Tween::Value(this, 0.0f, 1.0f, PulseTime,
                         [this](float value) {
                             // The index is looked up at each step, so the pulse follows the
                             // selection when UpdateProgress moves it. An index of -1, or one past
                             // the last marker, scales nothing. A value of 0.5 gives a scale of
                             // 0.9.
                             if (_selectionIndex >= 0 && _selectionIndex < static_cast<int>(stages.size()))
                             {
                                 stages[_selectionIndex]->SetSelectionScale(LerpUnclamped(PulseScaleMin, 1.0f, value));
                             }
                         })
                .Ease(Ease::InOutSine)
                .PingPong()
                .OnComplete(this, [this] {
                    if (_selectionIndex >= 0 && _selectionIndex < static_cast<int>(stages.size()))
                    {
                        stages[_selectionIndex]->SetSelectionScale(1);
                    }
                });
}

template <class TIEvent, class TIEventInfo>
template <class T>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::DescribeDecor(Type<T>& type)
{
    using Self = EventMergeDecorMainScreen;
    // The address of an inherited member has the type of the class that declares it, so each is
    // cast to a member of T to be registered on the concrete screen. The lambdas do the same for
    // the methods.
    type.template Base<LocationScene>()
        .Field("rootCanvas", static_cast<Ref<RectTransform> T::*>(&Self::rootCanvas))
        .Field("backArea", static_cast<Ref<RectTransform> T::*>(&Self::backArea))
        .Field("btnPlay", static_cast<Ref<UI::OrvelButton> T::*>(&Self::btnPlay))
        .Field("btnBack", static_cast<Ref<UI::OrvelButton> T::*>(&Self::btnBack))
        .Field("btnInfo", static_cast<Ref<UI::OrvelButton> T::*>(&Self::btnInfo))
        .Field("timerPanel", static_cast<Ref<Node> T::*>(&Self::timerPanel))
        .Field("timerText", static_cast<Ref<Text> T::*>(&Self::timerText))
        .Field("stages", static_cast<std::vector<Ref<GameEvents::EventMergeDecorStage>> T::*>(&Self::stages))
        .Field("selectAnyText", static_cast<Ref<Node> T::*>(&Self::selectAnyText))
        .Field("star", static_cast<Ref<Windows::Common::DecorStarView> T::*>(&Self::star))
        .Field("starOffset", static_cast<Vector2 T::*>(&Self::starOffset))
        .Field("starApplyScale", static_cast<float T::*>(&Self::starApplyScale))
        .Field("maxChooseLevels", static_cast<int T::*>(&Self::maxChooseLevels))
        .Property("EventInfo", [](T& self) { return self.EventInfo(); })
        .Property("IsChoicePending", [](T& self) { return self.IsChoicePending(); })
        .Method("UpdateProgress", [](T& self, int xp) { self.UpdateProgress(xp); })
        .Method("OnClickFragment", [](T& self, int index) { self.OnClickFragment(index); });
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::OnInit()
{
    LocationScene::OnInit();
    // Stays null when the current event is not of this screen's kind; the methods below test it
    // before use.
    _eventMergeInfo = dynamic_cast<TIEventInfo*>(CurrentEvent());
    BindButtons(_eventMergeInfo.Get());
    btnInfo->OnClick.AddListener(this, &EventMergeDecorMainScreen::OpenProgressWindow);
    for (int index = 0; index < static_cast<int>(stages.size()); ++index)
    {
        stages[index]->OneTimeInit(index, {this, &EventMergeDecorMainScreen::OnClickFragment});
    }
    SetupBackground();
    // The star and the prompt stay hidden until UpdateProgress has a choice to offer. The first
    // drawing is left to _onActivate.
    star->Hide();
    selectAnyText->SetActive(false);
    if (!_eventMergeInfo)
    {
        ConsoleLogger(typeid(*this)).Error("No current decor event!");
        ShowPlay(false);
    }
}

// Only enlarges, and by one factor on both axes, so that the picture keeps its proportions. A
// canvas 2400 wide over an area 2000 wide gives 1.2; an area at least as large as the canvas keeps
// 1. The tests for a positive size prevent a division by zero.
template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::SetupBackground()
{
    float scale = 1;
    const Vector2 canvas = rootCanvas->Size();
    const Vector2 area = backArea->Size();
    if (area.x > 0 && canvas.x > area.x)
    {
        scale = canvas.x / area.x;
    }
    else if (area.y > 0 && canvas.y > area.y)
    {
        scale = canvas.y / area.y;
    }
    backArea->GetNode().SetLocalScale({scale, scale, 1});
}

// Fragments are completed in the order the player picks them, so the list has to be searched: with
// one stage paid, the completed fragment may be number 4 while number 0 is still open.
template <class TIEvent, class TIEventInfo>
bool EventMergeDecorMainScreen<TIEvent, TIEventInfo>::IsCompleted(int index) const
{
    if (!_eventMergeInfo || _eventMergeInfo->StagesCompleted() == 0)
    {
        return false;
    }
    const auto& completed = _eventMergeInfo->CompletedStages();
    return std::ranges::find(completed, index) != completed.end();
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::UpdateProgress(int xp)
{
    auto* info = _eventMergeInfo.Get();
    if (!info)
    {
        return;
    }
    const int paid = info->StagesCompleted();
    const int reached = info->Points().GetProgress(xp).index;
    const int count = static_cast<int>(stages.size());
    // Nothing to choose: either each reached stage has its fragment, or no fragments are left even
    // if the XP reaches further.
    if (paid == reached || paid >= count)
    {
        choicePending = false;
        for (int index = 0; index < count; ++index)
        {
            stages[index]->Setup(IsCompleted(index), false);
        }
        // Comes before the check for the last stage, whose ShowPlay(false) must have the final
        // word.
        UpdateView();
        if (info->Points().Count() > 0 && paid >= info->Points().Count())
        {
            info->AllStagesCompleted();
            ShowPlay(false);
        }
        return;
    }
    choicePending = true;
    int offered = 0;
    int lastOffered = -1;
    for (int index = 0; index < count; ++index)
    {
        if (IsCompleted(index))
        {
            stages[index]->Setup(true, false);
            continue;
        }
        bool offer = false;
        // Offers the first open fragments, up to maxChooseLevels of them, each at most that many
        // places after the one offered before it. With a limit of 2 and fragment 1 completed, 0
        // and 2 are offered. With 1 and 2 completed, only 0 is, since 3 lies three places on.
        if (offered < maxChooseLevels && (lastOffered < 0 || index - lastOffered <= maxChooseLevels))
        {
            offer = true;
            ++offered;
            lastOffered = index;
        }
        stages[index]->Setup(false, offer);
    }
    AnimateSelectAnyPanel(true);
    star->Show();
    ShowPlay(false);
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::OnClickFragment(int index)
{
    auto* info = _eventMergeInfo.Get();
    // After a paid click choicePending is false and the star is in flight, so a quick second click
    // cannot pay the same stage twice.
    if (_animFlag || !info || !choicePending || index < 0 || index >= static_cast<int>(stages.size()))
    {
        return;
    }
    // The loot follows the number of stages already paid, not the fragment: the third choice takes
    // the entry at index 2 whichever fragment is clicked.
    const auto lootTable = info->Points()[info->StagesCompleted()].value_or("");
    const auto box = _lootBoxManager ? _lootBoxManager->CreateLootBox(lootTable, LootboxSource()) : nullptr;
    // Held in an optional so that it can be ended by hand once the box is added and the stage
    // completed, before the analytics and the animation. An early return ends it through the
    // destructor.
    std::optional<TransactionScope> transaction(std::in_place);
    // Only a chest that was taken pays the stage; otherwise the choice stays open.
    if (!box || !_lootBoxManager->AddLootBox(box))
    {
        return;
    }
    // Withdraws the other offers. This runs before CompleteStage, so the clicked fragment is still
    // drawn as open here; ApplyStar draws it completed when the star arrives.
    for (int other = 0; other < static_cast<int>(stages.size()); ++other)
    {
        stages[other]->Setup(IsCompleted(other), other == index);
    }
    star->Hide();
    AnimateSelectAnyPanel(false);
    info->CompleteStage(index);
    transaction.reset();
    choicePending = false;
    SendWaypointEvent(info->StagesCompleted());
    _animFlag = true;
    // The flag is cleared however the animation ends, or later clicks would be ignored. After a
    // cancelled one the box stays with the manager, and the next activation asks to open it.
    CreateStarAnimation(index, [this](bool cancelled) {
        _animFlag = false;
        if (!cancelled)
        {
            OpenPendingBoxes();
        }
    });
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::OpenPendingBoxes()
{
    if (!_lootBoxManager)
    {
        return;
    }
    // Drawing again from the callback offers the next choice. With 3 stages reached and 2 paid
    // after this click, one more fragment is offered; at 3 paid, play comes back.
    _lootBoxManager->OpenLootBoxes({this, [this](bool) {
                                        if (_eventMergeInfo)
                                        {
                                            UpdateProgress(_eventMergeInfo->XpPoints());
                                        }
                                    }});
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::CreateStarAnimation(int index, Callback<void(bool)> onComplete)
{
    // The state lives in a member because the flight, the landing and their callbacks share it.
    // There is room for one star, which _animFlag in OnClickFragment ensures.
    StarAnimation& a = animation;
    a = {};
    a.currentStage = stages[index];
    a.onComplete = std::move(onComplete);
    a.currentStage->SetButtonEnabled(false);
    a.trgRt = a.currentStage->StarRt();
    a.trgScale = a.trgRt->GetNode().LocalScale();
    const Node& source = star->Star()->GetNode();
    // A copy flies because OnClickFragment has already hidden the star view. It is placed after
    // the cloning, since its new parent is the background and not the star's own.
    a.starRt = &source.Clone(&backArea->GetNode());
    a.starRt->SetActive(true);
    a.pos0 = source.Position();
    a.scale0 = source.LocalScale();
    a.starRt->SetPosition(a.pos0);
    a.starRt->SetLocalScale(a.scale0);
    const Node& marker = a.trgRt->GetNode();
    // The offset is added in the space of the marker's parent and converted afterwards, so that it
    // scales with that parent. A marker without a parent is already in world space.
    const Vector3 local = marker.LocalPosition() + Vector3{starOffset.x, starOffset.y, 0};
    const Vector3 landing = marker.Parent() ? marker.Parent()->TransformPoint(local) : local;
    a.scale1 = {starApplyScale, starApplyScale, 1};
    a.deltaPos = landing - a.pos0;
    a.deltaScale = a.scale1 - a.scale0;

    const Tween flight = Tween::Value(this, 0.0f, 1.0f, FlightTime, [this](float v) {
                             StarAnimation& s = animation;
                             if (!s.starRt)
                             {
                                 return;
                             }
                             // Swells and shrinks on top of the change from scale0 to scale1: the
                             // factor is 1.125 at v = 0.25, 1.25 at 0.5 and 1 again at 1, so the
                             // star lands at exactly scale1.
                             const float k =
                                 v <= 0.5f ? 1 + FlightGrowth * (v / 0.5f) : 1 + FlightGrowth * ((1 - v) / 0.5f);
                             s.starRt->SetPosition(s.pos0 + s.deltaPos * v);
                             s.starRt->SetLocalScale((s.scale0 + s.deltaScale * v) * k);
                         }).Ease(Ease::InOutSine);
    AnimationHandler()->RegisterEx(flight, {this, [this](int, bool cancelled) { ApplyStar(cancelled); }});
}

// Runs at the end of the flight, cancelled or not. The stage is already paid by then, so the
// fragment is drawn as completed in both cases; only the sound and the fade are left out after a
// cancel.
template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::ApplyStar(bool cancelled)
{
    StarAnimation& a = animation;
    if (a.trgRt)
    {
        a.trgRt->GetNode().SetLocalScale(a.trgScale);
    }
    if (a.currentStage)
    {
        a.currentStage->Setup(true, false);
    }
    const auto finish = [this](bool forced) {
        if (animation.starRt)
        {
            animation.starRt->Destroy();
        }
        // The callback is emptied before it is called, so it cannot run a second time.
        if (auto done = std::exchange(animation.onComplete, {}))
        {
            done(forced);
        }
    };
    if (cancelled)
    {
        finish(true);
        return;
    }
    Audio::SoundPlayer::PlayOnce(StarLandedSound);
    if (a.currentStage)
    {
        // Setup has just drawn the fragment completed, so it is made transparent again for the
        // fade to start from.
        a.currentStage->SetImageAlpha(0);
    }
    const Tween apply = Tween::Value(this, 0.0f, 1.0f, ApplyTime, [this](float v) {
                            StarAnimation& s = animation;
                            if (s.starRt)
                            {
                                // The star is gone after the first 0.3 of the value: at 0.15 it
                                // has half of scale1, and from 0.3 on it is held at zero, because
                                // the formula would turn negative there, as with -1 at 0.6.
                                s.starRt->SetLocalScale(v <= ApplyShrinkShare ? s.scale1 * (1 - v / ApplyShrinkShare)
                                                                              : Vector3{0, 0, 0});
                            }
                            if (s.currentStage)
                            {
                                s.currentStage->SetImageAlpha(v);
                            }
                        }).Ease(Ease::InOutSine);
    AnimationHandler()->RegisterEx(apply, {this, [finish](int, bool forced) { finish(forced); }});
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::AnimateSelectAnyPanel(bool show)
{
    if (show)
    {
        selectAnyText->SetActive(true);
    }
    const Tween tween = Tween::Value(this, 0.0f, 1.0f, PanelTime, [this, show](float v) {
                            const float scale = show ? v : 1 - v;
                            selectAnyText->SetLocalScale({scale, scale, 1});
                        }).Ease(Ease::InOutSine);
    // A tween stopped midway would leave the prompt at a partial size, so a forced end jumps to
    // the final scale. After hiding, the node stays active at scale 0.
    AnimationHandler()->RegisterEx(tween, {this, [this, show](int, bool forced) {
                                               if (forced)
                                               {
                                                   const float scale = show ? 1.0f : 0.0f;
                                                   selectAnyText->SetLocalScale({scale, scale, 1});
                                               }
                                           }});
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::OpenProgressWindow()
{
    if (_eventMergeInfo)
    {
        Container::Get<IWindowsManager>()->OpenWindow("WinDecorProgress", {Value::OfObject(&_eventMergeInfo->Points()),
                                                                           Value::From(_eventMergeInfo->XpPoints())});
    }
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::_onActivate()
{
    LocationScene::_onActivate();
    SubscribeTimer(_eventMergeInfo.Get());
    UpdateView();
    if (!_eventMergeInfo)
    {
        return;
    }
    UpdateProgress(_eventMergeInfo->XpPoints());
    // The work waits for the delay and then for the boxes' callback, so the progress window is not
    // opened before that callback comes.
    Utils::InvokeWithDelay(ProgressWindowDelay,
                           {this, [this] {
                                if (!_lootBoxManager)
                                {
                                    return;
                                }
                                _lootBoxManager->OpenLootBoxes({this, [this](bool) {
                                                                    auto* info = _eventMergeInfo.Get();
                                                                    // A value of 0 marks the window as not yet shown. It
                                                                    // is set to 1 before opening, so that later
                                                                    // activations find it set and skip the window.
                                                                    if (info && info->ShowDecorProgressWindow() == 0)
                                                                    {
                                                                        info->SetShowDecorProgressWindow(1);
                                                                        OpenProgressWindow();
                                                                    }
                                                                }});
                            }});
}

template <class TIEvent, class TIEventInfo>
void EventMergeDecorMainScreen<TIEvent, TIEventInfo>::_onDeactivate()
{
    LocationScene::_onDeactivate();
    UnsubscribeTimer();
}

// The template's members are defined in this source file, so other sources can link only to the
// instantiations listed here; a further decor event needs its own line. DescribeDecor is a
// template of its own and is instantiated by the Describe calls below.
template class EventMergeDecorMainScreen<GameEvents::IGameEventMerge2, GameEvents::IGameEventMerge2Info>;
template class EventMergeDecorMainScreen<GameEvents::IGameEventMerge3, GameEvents::IGameEventMerge3Info>;

void EventMerge2MainScreen::Describe(Type<EventMerge2MainScreen>& type)
{
    // T is deduced as the concrete screen, so the fields are registered on it and not on the
    // shared template.
    DescribeDecor(type);
}

std::string EventMerge2MainScreen::GetLuaScriptPath() const
{
    return Utils::PathCombine(Constants::MergeEvent2ScriptsFolder(), "main_screen.lua");
}

void EventMerge3MainScreen::Describe(Type<EventMerge3MainScreen>& type)
{
    DescribeDecor(type);
}

std::string EventMerge3MainScreen::GetLuaScriptPath() const
{
    return Utils::PathCombine(Constants::MergeEvent3ScriptsFolder(), "main_screen.lua");
}

} // namespace Game::UI
