#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "engine/core/i_app_main.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/scripting/lua_values.h"
#include "platform/text/maps.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{
class LuaScriptHelper;
}

namespace OrvelEngine::GameEvents
{

template <class TGameEventType, class TEventId>
class IGameEventsManager : public virtual Object
{
public:
    using Info = IGameEventInfo<TGameEventType>;

    virtual IOrvelEvent<Info*>& OnEventActivate() = 0;
    /// The standalone event whose own screen is open; null when none is.
    virtual IStandaloneGameEventInfo<TGameEventType>* CurrentEventInfo() const = 0;
    /// In the configuration's order.
    virtual std::vector<Info*> RegisteredGameEvents() const = 0;
    virtual void Initialize(std::function<bool(TEventId, TEventId)> idComparer) = 0;
    virtual std::vector<Info*> GetActiveEvents() const = 0;
    virtual std::vector<Info*> GetAvailableEvents() const = 0;
    /// The active event of that name; null when none is.
    virtual Info* GetActiveEvent(const std::string& eventName) const = 0;
};

/// The infos of every configured event, by name, and the events script that decides which are active and available.
/// Info classes come from factories keyed by the event's id, one class per id. The events are let go as the
/// application root goes, while the save is still open, rather than with the other services afterwards.
class GameEventsManagerCore : public virtual Object, public IDisposable
{
public:
    using Factory = std::function<std::shared_ptr<IGameEventInfoBase>()>;

    GameEventsManagerCore();
    ~GameEventsManagerCore() override;

    static void Describe(Type<GameEventsManagerCore>& type);

    void Dispose() override;
    LuaScriptHelper* LuaHelper() const { return luaHelper.get(); }

    /// The registered infos, for the events script; the list lasts until the next call.
    const std::vector<IGameEventInfoBase*>& Infos() const;
    /// Offered to the events script.
    void ActivateEvent(IGameEventInfoBase* info);

protected:
    virtual std::string ScriptsFolder() const = 0;
    virtual std::string_view ClassName() const = 0;
    /// Fills the factories; false ends the initialisation.
    virtual bool RegisterFactories(std::map<int, Factory>& factories) = 0;
    /// Subscribes the manager to what the info raises.
    virtual void Subscribe(IGameEventInfoBase& info) = 0;
    virtual void RaiseActivate(IGameEventInfoBase& info) = 0;

    void InitializeCore();
    void Update();
    std::shared_ptr<IGameEventInfoBase> CreateGameEventInfo(int id, const std::string& name, const LuaTable& data);
    bool CallPredicate(std::string_view hook, IGameEventInfoBase& info) const;
    IGameEventInfoBase* FindActive(const std::string& name) const;

    OrderedMap<std::string, std::shared_ptr<IGameEventInfoBase>> eventsInfo;

private:
    std::map<int, Factory> geInfoTypes;
    /// The root whose end lets the events go; null once they have gone.
    Ref<IAppMain> app;
    std::unique_ptr<LuaScriptHelper> luaHelper;
    /// What Infos gives, refilled in place: the events script asks every minute.
    mutable std::vector<IGameEventInfoBase*> infoList;
};

template <class TGameEventType, class TEventId>
class GameEventsManagerAbstract : public GameEventsManagerCore,
                                  public virtual IGameEventsManager<TGameEventType, TEventId>
{
public:
    using Info = IGameEventInfo<TGameEventType>;
    using Standalone = IStandaloneGameEventInfo<TGameEventType>;

    IOrvelEvent<Info*>& OnEventActivate() override { return onEventActivate; }
    Standalone* CurrentEventInfo() const override { return currentEventInfo; }

    std::vector<Info*> RegisteredGameEvents() const override
    {
        std::vector<Info*> infos;
        for (const auto& [name, info] : eventsInfo)
        {
            infos.push_back(dynamic_cast<Info*>(info.get()));
        }
        return infos;
    }

    void Initialize(std::function<bool(TEventId, TEventId)> comparer) override
    {
        idComparer = std::move(comparer);
        InitializeCore();
    }

    std::vector<Info*> GetActiveEvents() const override { return Select("extern_IsEventActive"); }
    std::vector<Info*> GetAvailableEvents() const override { return Select("extern_IsEventAvailable"); }
    Info* GetActiveEvent(const std::string& eventName) const override
    {
        return dynamic_cast<Info*>(FindActive(eventName));
    }

    /// Every value of the events' type, for the events script.
    virtual std::vector<TGameEventType> GetEventTypeValues() const = 0;

protected:
    void Subscribe(IGameEventInfoBase& base) override
    {
        auto& info = dynamic_cast<Info&>(base);
        info.OnFinish().AddListener(this, &GameEventsManagerAbstract::OnEventFinish);
        info.OnBecameAvailable().AddListener(this, &GameEventsManagerAbstract::OnEventBecameAvailable);
        if (auto* standalone = dynamic_cast<Standalone*>(&info))
        {
            standalone->OnOpenEvent().AddListener(this, &GameEventsManagerAbstract::OnSetCurrentEvent);
            standalone->OnCloseEvent().AddListener(this, &GameEventsManagerAbstract::OnCloseCurrentEvent);
        }
    }

    void RaiseActivate(IGameEventInfoBase& info) override { onEventActivate.Invoke(dynamic_cast<Info*>(&info)); }

private:
    std::vector<Info*> Select(std::string_view hook) const
    {
        std::vector<Info*> infos;
        infos.reserve(4);
        for (const auto& [name, info] : eventsInfo)
        {
            if (CallPredicate(hook, *info))
            {
                infos.push_back(dynamic_cast<Info*>(info.get()));
            }
        }
        return infos;
    }

    void OnEventBecameAvailable(Info*) { Update(); }
    void OnEventFinish(Info*, bool) { Update(); }
    void OnSetCurrentEvent(Standalone* info) { currentEventInfo = info; }
    void OnCloseCurrentEvent(Standalone* info)
    {
        if (currentEventInfo == info)
        {
            currentEventInfo = nullptr;
        }
    }

    OrvelEvent<Info*> onEventActivate;
    Standalone* currentEventInfo = nullptr;
    std::function<bool(TEventId, TEventId)> idComparer;
};

} // namespace OrvelEngine::GameEvents
