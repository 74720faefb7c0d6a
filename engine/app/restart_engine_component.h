#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

namespace OrvelEngine
{
/// The soft restart: tears the running game down and starts it again from the first scene, within the process. It
/// lives on a scene of its own, which outlasts all the others.
class RestartEngineComponent final : public Component
{
public:
    static void Describe(Type<RestartEngineComponent>& type);

    /// `handler` runs when all is torn down and the database is closed, so it may replace that file. Its owner must
    /// outlive the services: let it capture values only. A request during a restart is ignored.
    static void Restart(Callback<void()> handler = {});
    /// From a Restart until the first scene is loaded again: the scenes that go meanwhile are torn down, not left.
    static bool IsRestarting();

private:
    Routine<> Execute(Callback<void()> beforeRestartHandler);
    Routine<> DestroyContentScenes();
    Routine<> UnloadRemainingScenes();
};
} // namespace OrvelEngine
