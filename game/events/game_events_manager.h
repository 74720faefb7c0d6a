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

/// The golden pass of a running event, which the bank sells as a store product.
class IGameEventGoldenPassInfo : public virtual IGameEvent
{
public:
    /// The pass has been bought.
    virtual bool Paid() const = 0;
    /// The store's product id of the pass.
    virtual const std::string& Sku() const = 0;
    /// What the pass adds to the event's energy cap.
    virtual int EnergyCapBonus() const = 0;
    /// Marks the pass bought: applies the bonus, sets `Paid` and saves the event.
    virtual void Purchase() = 0;
};

/// The timed events. A game may run without them: use `Container::TryGet`.
class IGameEventsManager : public virtual Object
{
public:
    virtual std::vector<IGameEvent*> GetActiveEvents() const = 0;
    /// The active event of that name; null when none is.
    virtual IGameEvent* GetActiveEvent(const std::string& eventName) const = 0;
    /// Of the event whose own screen is open; null when none is.
    virtual Object* CurrentEventInfo() const = 0;
};

} // namespace Game::GameEvents
