/*
 * Connects the game's event info classes to the engine's events manager. A registry gathers
 * factories by id, the manager keeps its own copy of it from construction on, and
 * RegisterFactories passes the entries on under integer keys. A duplicate id throws nothing:
 * Register returns false, and the mark it leaves makes RegisterFactories fail later too.
 */
#include "game/events/game_events_manager.h"

#include "engine/core/container.h"

#include "platform/types/type.h"

namespace Game::GameEvents
{

const GameEventIdComparer& GameEventIdComparer::Default()
{
    static const GameEventIdComparer comparer;
    return comparer;
}

bool GameEventInfoRegistry::Register(GameEventId id, Factory factory)
{
    // The first factory stays: if id 5 is entered twice, the second call returns false, and
    // nothing clears the mark afterwards.
    if (!factories.emplace(id, std::move(factory)).second)
    {
        broken = true;
        return false;
    }
    return true;
}

GameEventsManager::GameEventsManager(GameEventInfoRegistry registry) : registry(std::move(registry)) {}

void GameEventsManager::Initialize()
{
    const GameEventIdComparer& comparer = GameEventIdComparer::Default();
    // The capture by reference stays valid after this call returns, because the comparer is a
    // static that lives until the program exits.
    Initialize([&comparer](GameEventId x, GameEventId y) { return comparer.Equals(x, y); });
}

std::vector<GameEventType> GameEventsManager::GetEventTypeValues() const
{
    // Listed by hand, so a new flag of the enum has to be added here as well.
    return {GameEventType::Standalone, GameEventType::Tournament, GameEventType::EventMerge, GameEventType::GoldenPass};
}

bool GameEventsManager::RegisterFactories(std::map<int, Factory>& map)
{
    // Tested before the loop, so that a broken registry leaves the map untouched instead of half
    // filled.
    if (registry.Broken())
    {
        return false;
    }
    for (const auto& [id, factory] : registry.Factories())
    {
        // GoldenPass, for example, goes in under key 5. A key already in the map keeps its
        // factory, and the result is still true.
        map.emplace(static_cast<int>(id), factory);
    }
    return true;
}

void IGameEventGoldenPassInfo::Describe(Platform::Type<IGameEventGoldenPassInfo>& type)
{
    type.Base<IGameEventInfo>()
        .Property("Keys", &IGameEventGoldenPassInfo::Keys)
        .Property("HandledKeys", &IGameEventGoldenPassInfo::HandledKeys)
        .Property("CurItemIndex", &IGameEventGoldenPassInfo::CurItemIndex)
        .Property("HandledItemIndex", &IGameEventGoldenPassInfo::HandledItemIndex)
        .Property("Paid", &IGameEventGoldenPassInfo::Paid)
        .Property("Cadence", &IGameEventGoldenPassInfo::Cadence)
        .Property("ItemsState", &IGameEventGoldenPassInfo::ItemsState)
        .Property("Sku", &IGameEventGoldenPassInfo::Sku)
        .Property("EnergyCapBonus", &IGameEventGoldenPassInfo::EnergyCapBonus)
        .Property("OnKeysChanged", &IGameEventGoldenPassInfo::OnKeysChanged)
        .Method("AddKeys", &IGameEventGoldenPassInfo::AddKeys)
        .Method("ClaimItem", &IGameEventGoldenPassInfo::ClaimItem)
        .Method("Purchase", &IGameEventGoldenPassInfo::Purchase)
        .Method("PurchaseEndedRun", &IGameEventGoldenPassInfo::PurchaseEndedRun)
        .Method("ResetHandledKeys", &IGameEventGoldenPassInfo::ResetHandledKeys);
}

void IGameEventsManager::Describe(Type<IGameEventsManager>& type)
{
    type.Method("GetActiveEvents", &IGameEventsManager::GetActiveEvents)
        .Method("GetAvailableEvents", &IGameEventsManager::GetAvailableEvents)
        .Method("GetActiveEvent", &IGameEventsManager::GetActiveEvent)
        .Property("CurrentEventInfo", &IGameEventsManager::CurrentEventInfo)
        .Property("RegisteredGameEvents", &IGameEventsManager::RegisteredGameEvents);
}

void GameEventsManager::Describe(Type<GameEventsManager>& type)
{
    // Initialize has overloads, so its address needs the cast to pick the one without arguments.
    type.Base<OrvelEngine::GameEvents::GameEventsManagerCore>()
        .Base<IGameEventsManager>()
        .Base<IDisposable>()
        .Factory([] {
            // Looked up when the factory runs, so the infos must be in the Container by then; if
            // the lookup gives null, the manager gets an empty registry and adds no factories.
            const auto* infos = Container::Get<IGameEventInfos>();
            return std::make_shared<GameEventsManager>(infos ? infos->Registry() : GameEventInfoRegistry());
        })
        .Method("Initialize", static_cast<void (GameEventsManager::*)()>(&GameEventsManager::Initialize))
        .Method("GetEventTypeValues", &GameEventsManager::GetEventTypeValues);
}

} // namespace Game::GameEvents
