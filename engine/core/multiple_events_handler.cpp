#include "engine/core/multiple_events_handler.h"

#include "platform/types/type.h"

namespace OrvelEngine
{

MultipleEventsHandler::MultipleEventsHandler(Callback<void()> finishAction)
    : state(std::make_shared<State>(State{std::move(finishAction)}))
{
}

void MultipleEventsHandler::Begin() const
{
    state->flagNoCallFinish = true;
}

void MultipleEventsHandler::End() const
{
    state->flagNoCallFinish = false;
    FinishIfDone();
}

void MultipleEventsHandler::InvokeFinishAction() const
{
    state->finishAction();
}

void MultipleEventsHandler::CountDown() const
{
    --state->callCount;
    FinishIfDone();
}

void MultipleEventsHandler::FinishIfDone() const
{
    if (state->callCount <= 0 && !state->flagNoCallFinish)
    {
        InvokeFinishAction();
    }
}

void MultipleEventsHandler::Describe(Type<MultipleEventsHandler>& type)
{
    type.Constructor<Callback<void()>>()
        .Method("Begin", &MultipleEventsHandler::Begin)
        .Method("End", &MultipleEventsHandler::End)
        .Method("InvokeFinishAction", &MultipleEventsHandler::InvokeFinishAction)
        .Method("AddEvent", &MultipleEventsHandler::AddEvent<>);
}

} // namespace OrvelEngine
