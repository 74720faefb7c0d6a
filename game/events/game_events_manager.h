#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/object.h"

#include <vector>

namespace OrvelEngine::GameEvents
{

enum class EventState
{
    Inactive = 0,
    Active = 1,
    Started = 2,
};

} // namespace OrvelEngine::GameEvents

namespace Game::GameEvents
{

/// Flags.
enum class GameEventType
{
    Standalone = 1,
    Tournament = 2,
    EventMerge = 4,
    GoldenPass = 8,
};

class IGameEvent : public virtual Object
{
public:
    virtual OrvelEngine::GameEvents::EventState State() const = 0;
    virtual GameEventType Type() const = 0;

    bool HasType(GameEventType flag) const { return (static_cast<int>(Type()) & static_cast<int>(flag)) != 0; }
};

/// The timed events. A game may run without them: use `Container::TryGet`.
class IGameEventsManager : public virtual Object
{
public:
    virtual std::vector<IGameEvent*> GetActiveEvents() const = 0;
};

} // namespace Game::GameEvents
