#pragma once

#include "engine/core/vocabulary.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/events/game_events_manager_abstract.h"
#include "platform/core/object.h"

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Game::Types
{
class Reward;
}

namespace Game::Types::LootBoxes
{
class LootBox;
}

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

/// Binds an entry of the events configuration to its info class; one id, one class.
enum class GameEventId
{
    BoardGame = 0,
    MergeGame = 1,
    EventMerge1 = 2,
    EventMerge2 = 3,
    EventMerge3 = 4,
    GoldenPass = 5,
};

/// Equality and order by the integer value.
class GameEventIdComparer
{
public:
    static const GameEventIdComparer& Default();

    bool Equals(GameEventId x, GameEventId y) const { return x == y; }
    int GetHashCode(GameEventId id) const { return static_cast<int>(id); }
    int Compare(GameEventId x, GameEventId y) const { return static_cast<int>(x) - static_cast<int>(y); }
    bool operator()(GameEventId x, GameEventId y) const { return Compare(x, y) < 0; }
};

struct GameEventsConstants
{
    static constexpr const char* ScriptsFolder = "game_events";
    static constexpr const char* EventScriptName = "_event.lua";
    static constexpr const char* QuestGroupNamePrefix = "gr_";
};

using IGameEventInfo = OrvelEngine::GameEvents::IGameEventInfo<GameEventType>;
using IStandaloneGameEventInfo = OrvelEngine::GameEvents::IStandaloneGameEventInfo<GameEventType>;

/// Offered by the info of an event that has backgrounds of its own.
class IGameEventBacksInfo : public virtual Object
{
public:
    /// A sprite's key, "group:name".
    virtual std::optional<std::string> TryGetBackResourceKey(const std::string& backId) const = 0;
};

/// The golden pass of a running event, which the bank sells as a store product.
class IGameEventGoldenPassInfo : public virtual IGameEventInfo
{
public:
    /// A reward of the track: a reward, a chest, or nothing.
    using ItemReward =
        std::variant<std::monostate, std::shared_ptr<const Types::Reward>, std::shared_ptr<Types::LootBoxes::LootBox>>;

    /// One step of the track: what it costs in keys, and what it gives on each track.
    struct Item
    {
        ItemReward RewardFree;
        ItemReward RewardPaid;
        int RequireKeys = 0;
    };

    static constexpr int FreeTrack = 0;
    static constexpr int PaidTrack = 1;

    static void Describe(Platform::Type<IGameEventGoldenPassInfo>& type);

    /// Keys collected toward the current item; once every item is reached, the surplus.
    virtual int Keys() const = 0;
    /// `Keys` as the pass window last showed it.
    virtual int HandledKeys() const = 0;
    /// How many items are reached: items below it are.
    virtual int CurItemIndex() const = 0;
    /// `CurItemIndex` as the pass window last showed it.
    virtual int HandledItemIndex() const = 0;
    /// The pass has been bought.
    virtual bool Paid() const = 0;
    /// From the start of one run to the earliest start of the next.
    virtual TimeSpan Cadence() const = 0;
    virtual const std::vector<Item>& Items() const = 0;
    /// The claim marks, by track and item: 0 unclaimed, 1 claimed.
    virtual const std::vector<std::vector<int>>& ItemsState() const = 0;
    /// The store's product id of the pass.
    virtual const std::string& Sku() const = 0;
    /// What the pass adds to the event's energy cap.
    virtual int EnergyCapBonus() const = 0;
    /// Raised after every `AddKeys`.
    virtual IOrvelEvent<>& OnKeysChanged() = 0;
    /// For the scripts, as keys are earned.
    virtual void AddKeys(int value) = 0;
    /// Grants one reached reward once; false, after an error line, otherwise.
    virtual bool ClaimItem(int itemIndex, bool paid) = 0;
    /// Marks the pass bought: applies the bonus, sets `Paid` and saves the event.
    virtual void Purchase() = 0;
    /// Pays a pass bought for a run that has ended: every golden reward reached in that run and not yet taken is
    /// granted at once and marked, `Paid` is set and saved, all in one commit, and a window says so. False, paying
    /// nothing, when no run has ended unpaid since the last activation.
    virtual bool PurchaseEndedRun() = 0;
    /// The pass window has shown the progress up to now.
    virtual void ResetHandledKeys() = 0;
};

/// The timed events. A game may run without them: use `Container::TryGet`.
class IGameEventsManager : public virtual OrvelEngine::GameEvents::IGameEventsManager<GameEventType, GameEventId>
{
public:
    static void Describe(Type<IGameEventsManager>& type);
};

/// The info classes by id, which the events' folders enter.
class GameEventInfoRegistry
{
public:
    using Factory = std::function<std::shared_ptr<OrvelEngine::GameEvents::IGameEventInfoBase>()>;

    /// False, and the registry is marked broken, for an id that already has a class.
    bool Register(GameEventId id, Factory factory);
    bool Broken() const { return broken; }
    const std::map<GameEventId, Factory, GameEventIdComparer>& Factories() const { return factories; }

private:
    std::map<GameEventId, Factory, GameEventIdComparer> factories;
    bool broken = false;
};

/// The game's info classes, which its root registers before the events manager is made.
class IGameEventInfos : public virtual Object
{
public:
    virtual const GameEventInfoRegistry& Registry() const = 0;
};

class GameEventInfos final : public IGameEventInfos
{
public:
    explicit GameEventInfos(GameEventInfoRegistry registry) : registry(std::move(registry)) {}

    const GameEventInfoRegistry& Registry() const override { return registry; }

private:
    GameEventInfoRegistry registry;
};

class GameEventsManager final : public OrvelEngine::GameEvents::GameEventsManagerAbstract<GameEventType, GameEventId>,
                                public IGameEventsManager
{
public:
    /// Scripts make it with the infos of the Container's IGameEventInfos.
    explicit GameEventsManager(GameEventInfoRegistry registry);

    static void Describe(Type<GameEventsManager>& type);

    /// With the shared comparer.
    void Initialize();
    using GameEventsManagerAbstract::Initialize;

    std::vector<GameEventType> GetEventTypeValues() const override;

protected:
    std::string ScriptsFolder() const override { return GameEventsConstants::ScriptsFolder; }
    std::string_view ClassName() const override { return "GameEventsManager"; }
    bool RegisterFactories(std::map<int, Factory>& map) override;

private:
    GameEventInfoRegistry registry;
};

} // namespace Game::GameEvents
