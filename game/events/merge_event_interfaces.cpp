/*
 * Lists for the scripts which members of the merge event interfaces they can reach, and finds the
 * merge event that is current. Each `Describe` fills the type object it is given with names and
 * accessors, and an info type starts from its base type so that inherited entries need no
 * repeating. The two picture events share one template for this. Nothing here keeps state: the
 * current event is looked up in the container on every call.
 */
#include "game/events/merge_event_interfaces.h"

#include "engine/core/container.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

IGameEventMergeInfo* CurrentMergeEventInfo()
{
    const auto* manager = Container::TryGet<IGameEventsManager>();
    // Null comes back in three cases: no manager is registered, the manager has no current event,
    // or that event is of another kind and the cast fails.
    return manager ? dynamic_cast<IGameEventMergeInfo*>(manager->CurrentEventInfo()) : nullptr;
}

void IMergeEventsController::Describe(Platform::Type<IMergeEventsController>& type)
{
    type.Method("Initialize", &IMergeEventsController::Initialize)
        .Method("IsEventAvailable", &IMergeEventsController::IsEventAvailable)
        .Property("Duration", &IMergeEventsController::Duration);
}

void IGameEventMergeBase::Describe(Platform::Type<IGameEventMergeBase>& type)
{
    // `Points` returns a reference, so a lambda turns it into a pointer to the event's own stages.
    type.Property("Name", &IGameEventMergeBase::Name)
        .Property("ScriptsPath", &IGameEventMergeBase::ScriptsPath)
        .Property("IsWindowAvailable", &IGameEventMergeBase::IsWindowAvailable)
        .Property("IsAllStagesCompleted", &IGameEventMergeBase::IsAllStagesCompleted)
        .Property("Points", [](IGameEventMergeBase& self) { return &self.Points(); })
        .Method("TryShowWindow", &IGameEventMergeBase::TryShowWindow)
        .Method("AllStagesCompleted", &IGameEventMergeBase::AllStagesCompleted)
        .Method("OnMainButtonClickAction", &IGameEventMergeBase::OnMainButtonClickAction)
        .Method("Close", &IGameEventMergeBase::Close);
}

void IGameEventMergeInfo::Describe(Platform::Type<IGameEventMergeInfo>& type)
{
    // Entries with a second accessor can be written by scripts. `LaunchTime` and `StagesCompleted`
    // have none and stay read-only there.
    type.Base<IGameEventInfo>()
        .Property("InitFlag", &IGameEventMergeInfo::InitFlag, &IGameEventMergeInfo::SetInitFlag)
        .Property("LaunchTime", &IGameEventMergeInfo::LaunchTime)
        .Property("FailBubbleCount", &IGameEventMergeInfo::FailBubbleCount, &IGameEventMergeInfo::SetFailBubbleCount)
        .Property("IsTimerActive", &IGameEventMergeInfo::IsTimerActive)
        .Property("JoinWindowTime", &IGameEventMergeInfo::JoinWindowTime, &IGameEventMergeInfo::SetJoinWindowTime)
        .Property("XpPoints", &IGameEventMergeInfo::XpPoints, &IGameEventMergeInfo::SetXpPoints)
        .Property("StagesCompleted", &IGameEventMergeInfo::StagesCompleted)
        .Property("IsAllStagesCompleted", &IGameEventMergeInfo::IsAllStagesCompleted)
        .Property("Points", [](IGameEventMergeInfo& self) { return &self.Points(); })
        .Property("GameEventMerge", [](IGameEventMergeInfo& self) { return &self.MergeEvent(); })
        .Method("TimeOut", &IGameEventMergeInfo::TimeOut)
        .Method("AllStagesCompleted", &IGameEventMergeInfo::AllStagesCompleted)
        .Method("CheckAvailability", &IGameEventMergeInfo::CheckAvailability)
        .Method("Close", &IGameEventMergeInfo::Close);
}

void IGameEventMerge1Info::Describe(Platform::Type<IGameEventMerge1Info>& type)
{
    type.Base<IGameEventMergeInfo>().Method("StageCompleted", &IGameEventMerge1Info::StageCompleted);
}

namespace
{

// A template, because the two infos derive from different instances of `IGameEventDecorInfo` and
// share no plain base that has these members.
template <class TInfo>
void DescribeDecor(Platform::Type<TInfo>& type)
{
    // The `CompletedStages` lambda has no reference return type, so it returns a copy of the list.
    // Changing that copy records nothing; a stage is recorded through `CompleteStage`.
    type.template Base<IGameEventMergeInfo>()
        .Property("ShowDecorProgressWindow", &TInfo::ShowDecorProgressWindow, &TInfo::SetShowDecorProgressWindow)
        .Property("CompletedStages", [](TInfo& self) { return self.CompletedStages(); })
        .Method("CompleteStage", &TInfo::CompleteStage);
}

} // namespace

void IGameEventMerge2Info::Describe(Platform::Type<IGameEventMerge2Info>& type)
{
    DescribeDecor(type);
}

void IGameEventMerge3Info::Describe(Platform::Type<IGameEventMerge3Info>& type)
{
    DescribeDecor(type);
}

} // namespace Game::GameEvents
