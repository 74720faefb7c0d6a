/*
 * Builds the events from a Lua configuration and leaves it to a second Lua script to say which of
 * them are active. InitializeCore takes factories from the derived class, turns each configuration
 * row into a subscribed info, and only then loads the events script. From there on Update prods
 * the script, and CallPredicate asks it about single infos. Both do nothing useful until luaHelper
 * exists, so a failed start leaves a manager that reports no event as active. Dispose undoes all
 * this and can run twice.
 */
#include "engine/events/game_events_manager_abstract.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/types/type.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace OrvelEngine::GameEvents
{
namespace
{

const ConsoleLogger Logger;

} // namespace

GameEventsManagerCore::GameEventsManagerCore() = default;

GameEventsManagerCore::~GameEventsManagerCore() = default;

void GameEventsManagerCore::InitializeCore()
{
    std::map<int, Factory> factories;
    // The factories are gathered in a local map, so a refusal leaves geInfoTypes as it was and no
    // script is loaded.
    if (!RegisterFactories(factories))
    {
        Logger.ErrorFormat("{0}: Two info classes have one event id!", ClassName());
        return;
    }
    geInfoTypes = std::move(factories);
    // The root closes the save as it goes, and the services are disposed only after that, a frame later in a soft
    // restart: an event still live then would go on answering its requests, timers and the events script, and write
    // to a save that is gone. What such a handler would have settled is settled at the next start instead.
    app = Container::TryGet<IAppMain>();
    if (app)
    {
        app->OnDestroyEvent.AddListener(this, &GameEventsManagerCore::Dispose);
    }

    const std::string folder = Utils::PathCombine(AppPaths::LuaScripts(), ScriptsFolder());
    {
        // This helper lives only for the block, so the configuration's helper is gone before the
        // events script gets its own.
        LuaScriptHelper config;
        if (config.LoadScript(Utils::PathCombine(folder, "events_config.lua"), nullptr))
        {
            const auto events = config.GetGlobal("events").TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
            // Lua arrays count from 1, and the first index without a table ends the list: with
            // rows at 1, 2 and 4, row 4 isn't read. A missing events table ends the loop before it
            // starts.
            for (std::int64_t i = 1; events; ++i)
            {
                const auto entry = events->Get(Value(i)).TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
                if (!entry)
                {
                    break;
                }
                // A row holds its name at 1 and its data at 2: {"spring", {Type = 3}} gives the
                // name "spring" and the id 3.
                const auto data =
                    entry->Get(Value(std::int64_t{2})).TryGet<std::shared_ptr<LuaTable>>().value_or(nullptr);
                const std::optional<std::string> name =
                    LuaScriptHelper::TryGetTableValue<std::string>(*entry, Value(std::int64_t{1}), true);
                const std::optional<int> id =
                    data ? LuaScriptHelper::TryGetTableValue<int>(*data, Value("Type"), true) : std::nullopt;
                // Without a data table the id is empty too, so this check also guards the
                // dereference of data below.
                if (!id || !name)
                {
                    continue;
                }
                std::shared_ptr<IGameEventInfoBase> info = CreateGameEventInfo(*id, *name, *data);
                if (!info)
                {
                    continue;
                }
                // The first info keeps the name, and the newcomer is disposed. Returning here
                // leaves luaHelper null, so the infos made so far stay registered but none is
                // active.
                if (!eventsInfo.emplace(*name, info).second)
                {
                    Logger.ErrorFormat("{0}: The event name '{1}' is configured twice!", ClassName(), *name);
                    if (auto* disposable = dynamic_cast<IDisposable*>(info.get()))
                    {
                        disposable->Dispose();
                    }
                    return;
                }
            }
        }
    }

    // The script comes last because it receives this manager and may ask for the infos at once. An
    // info that became available while the rows were read found no helper in Update; the closing
    // Update catches up.
    luaHelper = std::make_unique<LuaScriptHelper>(Utils::PathCombine(folder, "events_manager.lua"), this);
    luaHelper->CallFunction("extern_OnInit");
    Update();
}

std::shared_ptr<IGameEventInfoBase> GameEventsManagerCore::CreateGameEventInfo(int id, const std::string& name,
                                                                               const LuaTable& data)
{
    try
    {
        // The throws share the catch below with whatever the factory, Initialize or Subscribe
        // throws, such as the bad_cast for an info of another event type. One bad row is thus
        // logged and skipped without stopping the rest.
        const auto factory = geInfoTypes.find(id);
        if (factory == geInfoTypes.end())
        {
            throw std::invalid_argument("no info class has this id");
        }
        std::shared_ptr<IGameEventInfoBase> info = factory->second();
        if (!info)
        {
            throw std::invalid_argument("the class made no info");
        }
        if (!info->Initialize(name, data))
        {
            return nullptr;
        }
        // Comes after Initialize, so an info that refuses its data has no listeners to remove.
        Subscribe(*info);
        return info;
    }
    catch (const std::exception& error)
    {
        Logger.ErrorFormat("{0}: Couldn't create instance of the '{1}' ('{2}')! {3}", ClassName(), id, name,
                           std::string_view(error.what()));
        return nullptr;
    }
}

void GameEventsManagerCore::Update()
{
    if (luaHelper)
    {
        luaHelper->CallFunction("extern_Update");
    }
}

bool GameEventsManagerCore::CallPredicate(std::string_view hook, IGameEventInfoBase& info) const
{
    // Asked of every event each time the active ones are listed, so the hook is looked up once for the script's life.
    if (!luaHelper || !luaHelper->GetCachedFunction(hook))
    {
        return false;
    }
    // The result is an optional within an optional; a missing value at either level counts as
    // false.
    return luaHelper->CallCachedFunction<std::optional<bool>>(hook, &info).value_or(std::nullopt).value_or(false);
}

// An unknown name is logged, while a known but inactive event gives null silently. The info stays
// owned by eventsInfo.
IGameEventInfoBase* GameEventsManagerCore::FindActive(const std::string& name) const
{
    const auto found = eventsInfo.find(name);
    if (found == eventsInfo.end())
    {
        Logger.ErrorFormat("{0}: There is no event with name '{1}'!", ClassName(), name);
        return nullptr;
    }
    return CallPredicate("extern_IsEventActive", *found->second) ? found->second.get() : nullptr;
}

const std::vector<IGameEventInfoBase*>& GameEventsManagerCore::Infos() const
{
    // Clearing keeps the allocation. The list is one shared member, so a reference from an earlier
    // call shows the new contents.
    infoList.clear();
    for (const auto& [name, info] : eventsInfo)
    {
        infoList.push_back(info.get());
    }
    return infoList;
}

void GameEventsManagerCore::ActivateEvent(IGameEventInfoBase* info)
{
    if (!info)
    {
        return;
    }
    // Activated first, so that listeners meet an info that is already active.
    info->Activate();
    RaiseActivate(*info);
}

void GameEventsManagerCore::Dispose()
{
    // Emptying app first makes a second call skip this step; the map and the helper are empty by
    // then as well.
    if (const Ref<IAppMain> root = std::exchange(app, nullptr))
    {
        root->OnDestroyEvent.RemoveListener(this, &GameEventsManagerCore::Dispose, true);
    }
    // The infos go before the script, so whatever they raise while being disposed can still reach
    // it through Update.
    for (const auto& [name, info] : eventsInfo)
    {
        if (auto* disposable = dynamic_cast<IDisposable*>(info.get()))
        {
            disposable->Dispose();
        }
    }
    eventsInfo.clear();
    luaHelper.reset();
}

void GameEventsManagerCore::Describe(Type<GameEventsManagerCore>& type)
{
    type.Property("RegisteredGameEvents", &GameEventsManagerCore::Infos)
        .Method("ActivateEvent", &GameEventsManagerCore::ActivateEvent);
}

} // namespace OrvelEngine::GameEvents
