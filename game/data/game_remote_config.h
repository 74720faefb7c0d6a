#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "engine/persistence/sqlite/db_value.h"
#include "platform/routines/routine.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class IRemoteConfigSource;
}

namespace Game
{

/// The game's remotely tuned values. Every key is first registered with a default, whose type (bool, a 32- or 64-bit
/// integer, double or string) is the one it must be read as. Reads never fail.
class IGameRemoteConfig : public virtual Object
{
public:
    using Parameters = OrderedMap<std::string, DbValue>;

    static void Describe(Type<IGameRemoteConfig>& type);

    virtual const Parameters& Defaults() const = 0;
    virtual void AddParameter(const std::string& key, const DbValue& defaultValue) = 0;

    /// Fetches and activates. A fetch asked for during another runs after it.
    virtual Routine<> FetchDataAsync() = 0;

    /// An unknown key, or one of another type, is logged and gives T's zero value.
    template <class T>
    T GetValue(std::string_view key) const
    {
        return Read(key, DbValue::KindOf<T>()).template As<T>().value_or(T{});
    }

    std::string GetStringValue(std::string_view key) const { return GetValue<std::string>(key); }
    int GetIntValue(std::string_view key) const { return GetValue<int>(key); }
    std::int64_t GetLongValue(std::string_view key) const { return GetValue<std::int64_t>(key); }
    double GetDoubleValue(std::string_view key) const { return GetValue<double>(key); }
    bool GetBoolValue(std::string_view key) const { return GetValue<bool>(key); }

    virtual std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const = 0;

    /// Raised when a fetch has brought new values.
    virtual IOrvelEvent<>& OnActivateNewConfig() = 0;

protected:
    /// Null for a wrong request.
    virtual DbValue Read(std::string_view key, DbValue::Kind kind) const = 0;
};

/// Fetches again at the start of every play session.
class GameRemoteConfig final : public IGameRemoteConfig
{
public:
    /// The keys that the game registers at start, with their defaults.
    static Parameters GameDefaults();

    /// Without a source of its own it reads from the address in the settings.
    explicit GameRemoteConfig(const Parameters& parameters = {}, std::shared_ptr<IRemoteConfigSource> source = nullptr);

    const Parameters& Defaults() const override { return defaults; }
    void AddParameter(const std::string& key, const DbValue& defaultValue) override;
    Routine<> FetchDataAsync() override;
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const override;
    IOrvelEvent<>& OnActivateNewConfig() override { return onActivateNewConfig; }

    /// A remote text read as a value of `kind`; null when the text does not spell one.
    static DbValue Extract(const DbValue& text, DbValue::Kind kind);

private:
    DbValue Read(std::string_view key, DbValue::Kind kind) const override;
    Routine<> Initialize();
    Routine<> FetchAndActivate();
    void OnNewSession();

    std::shared_ptr<IRemoteConfigSource> source;
    Parameters defaults;
    OrvelEvent<> onActivateNewConfig;
    bool initialized = false;
    RoutineHandle initialization;
    RoutineHandle fetch;
};

} // namespace Game
