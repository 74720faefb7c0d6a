#pragma once

#include "engine/core/events.h"

#include <string>

namespace OrvelEngine
{

/// The application root, as services see it. The root goes before the services do, so hold it in a `Ref`.
class IAppMain : public virtual Object
{
public:
    /// Every frame after start-up, before the application script's own update.
    OrvelEvent<> OnUpdateEvent;
    /// Focus gained (true) or lost, after start-up.
    OrvelEvent<bool> OnApplicationFocusEvent;
    /// Paused (true) or resumed, after start-up.
    OrvelEvent<bool> OnApplicationPauseEvent;
    /// Every pause and resume, also while start-up is still running.
    OrvelEvent<bool> OnApplicationPauseUnsafeEvent;
    OrvelEvent<> OnApplicationQuitEvent;
    OrvelEvent<> OnDestroyEvent;
    /// Raised once; its listeners are then removed.
    OrvelEvent<> OnGameInitializedEvent;

    /// The log migration and packing begun at creation have both finished.
    virtual bool LogBackupComplete() const = 0;
    /// Lets go of what start-up loaded, ahead of a soft restart.
    virtual void UnloadResources() = 0;
    virtual std::string Version() const = 0;
    /// The version stored before this run. Throws until the database has been opened.
    virtual std::string PreviousVersion() const = 0;
    /// This run found no save and began a new one, or found one that an earlier run began and that no start has yet
    /// carried through: the progress is a new game's. False until the database is open.
    virtual bool SaveBegunThisRun() const = 0;
    /// Switches the root off: no more frames reach it.
    virtual void Stop() = 0;

    static void Describe(Type<IAppMain>& type);
};

} // namespace OrvelEngine
