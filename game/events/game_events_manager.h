#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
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

/// Offered by the info of an event that has backgrounds of its own.
class IGameEventBacksInfo : public virtual Object
{
public:
    /// A sprite's key, "group:name".
    virtual std::optional<std::string> TryGetBackResourceKey(const std::string& backId) const = 0;
};

/// The timed events. A game may run without them: use `Container::TryGet`.
class IGameEventsManager : public virtual Object
{
public:
    virtual std::vector<IGameEvent*> GetActiveEvents() const = 0;
    /// Of the event whose own screen is open; null when none is.
    virtual Object* CurrentEventInfo() const = 0;
};

} // namespace Game::GameEvents
