/*
 * Takes an action from start to end: Start picks the running state and calls Execute, and Finish
 * and Cancel both end in End, which tells the listeners.
 */
#include "engine/actions/action_base.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace OrvelEngine::Actions::Classes
{

void IAction::Describe(Type<IAction>& type)
{
    type.Property("Id", &IAction::Id)
        .Property("OnFinish", &IAction::OnFinish)
        .Property("IsInstant", &IAction::IsInstant)
        .Property("IsSerializable", &IAction::IsSerializable)
        .Property("IsRecoverable", &IAction::IsRecoverable)
        .Property("State", &IAction::State)
        .Property("Parameters", &IAction::Parameters)
        .Property("Tag", &IAction::Tag)
        .Method("Start", &IAction::Start)
        .Method("Execute", &IAction::Execute)
        .Method("Complete", &IAction::Complete)
        .Method("Cancel", &IAction::Cancel);
}

void ActionBase::Describe(Type<ActionBase>& type)
{
    type.Base<IAction>();
}

void ActionBase::Start()
{
    // Set before Execute, because Execute may already end the action, and assigning afterwards
    // would overwrite that final state.
    state = IsSerializable() ? ActionState::Pending : ActionState::Started;
    Execute();
}

void ActionBase::Finish(bool success)
{
    End(success ? ActionState::Completed : ActionState::Failed);
}

void ActionBase::Cancel()
{
    End(ActionState::Canceled);
}

void ActionBase::End(ActionState finalState)
{
    // A listener may let go of the action.
    const auto held = SharedFrom(this);
    // Listeners read the state from the action itself, as the worker does to store it, so it must
    // be final before they are called.
    state = finalState;
    onFinish.Invoke(this);
}

void ActionBase::ApplyId(std::int64_t newId)
{
    // An id is applied once. Applying 0 leaves the action without one.
    if (id != 0)
    {
        EngineLog.Error("ActionBase: Can't apply Id.");
        return;
    }
    id = newId;
}

} // namespace OrvelEngine::Actions::Classes
