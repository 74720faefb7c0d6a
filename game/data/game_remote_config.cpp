/*
 * Serves typed remote values backed by a table of registered defaults. The constructor fills the
 * table and starts a routine that hands it to the source as texts; a fetch waits for that routine
 * and for any fetch already running, then raises the event if the source activated something.
 * Reads check key and type against the table, parse the source's text, and fall back to the
 * default when the text gives no value. A parameter added after the hand-over is known only to the
 * table, not to the source.
 */
#include "game/data/game_remote_config.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/time/session_manager.h"
#include "engine/persistence/script_values.h"
#include "game/data/services_initializator.h"
#include "platform/objects/waits.h"
#include "platform/services/remote_config_source.h"
#include "platform/types/type.h"

#include <limits>
#include <utility>

namespace Game
{

namespace
{

using Kind = DbValue::Kind;

const ConsoleLogger logger("GameRemoteConfig");

// A list of exclusions: any kind not named here is accepted, including one added to DbValue later.
bool IsSupported(Kind kind)
{
    return kind != Kind::Null && kind != Kind::Single && kind != Kind::Blob;
}

} // namespace

void IGameRemoteConfig::Describe(Type<IGameRemoteConfig>& type)
{
    using Config = IGameRemoteConfig;
    type.Property("OnActivateNewConfig", &Config::OnActivateNewConfig)
        .Method("AddParameter", &Config::AddParameter)
        .Method("GetStringValue", &Config::GetStringValue)
        .Method("GetIntValue", &Config::GetIntValue)
        .Method("GetLongValue", &Config::GetLongValue)
        .Method("GetDoubleValue", &Config::GetDoubleValue)
        .Method("GetBoolValue", &Config::GetBoolValue)
        .Method("GetKeysByPrefix", &Config::GetKeysByPrefix);
}

IGameRemoteConfig::Parameters GameRemoteConfig::GameDefaults()
{
    // The type of each literal fixes the getter: "story_show" holds the int 1, so GetIntValue
    // reads it, while GetBoolValue logs an error and gives false.
    return {
        {"mg_ads", ""},
        {"test_inapp_messages", "[]"},
        {"adreward_energy_show_remain", false},
        {"rate_us_config", R"({"show":1,"start_level":7,"diamonds":20})"},
        {"story_show", 1},
        {"initial_diamonds", 30},
        {"energy_price", ""},
        {"event_energy_price", ""},
        {"event_merge1", R"({"active":1,"start_level":3,"duration_days":3,"cadence_days":4})"},
        {"event_golden_pass", R"({"active":1,"start_level":4,"duration":7,"cadence":8,"ecap_bonus":30})"},
        {"balance_name", "a"},
    };
}

GameRemoteConfig::GameRemoteConfig(const Parameters& parameters, std::shared_ptr<IRemoteConfigSource> source)
    : source(source ? std::move(source) : std::make_shared<HttpRemoteConfigSource>())
{
    // With no session manager registered, fetches run only when someone calls FetchDataAsync.
    if (const auto sessions = Container::TryGet<ISessionManager>())
    {
        sessions->OnNewSession.AddListener(this, &GameRemoteConfig::OnNewSession);
    }
    for (const auto& [key, defaultValue] : parameters)
    {
        AddParameter(key, defaultValue);
    }
    // Comes after the loop so that the parameters are in the table before Initialize copies it.
    // FetchDataAsync polls the kept handle to learn when the start is over.
    initialization = StartRoutine(this, Initialize());
}

Routine<> GameRemoteConfig::Initialize()
{
    const auto sdk = Container::TryGet<IFirebaseServicesInitializator>();
    // With no initializator registered the start simply goes on. A negative answer leaves
    // `initialized` false for good, so later fetches end with an error while reads still work.
    if (sdk && !co_await sdk->IsInitialized())
    {
        logger.Info("Not initialized.");
        co_return;
    }
    IRemoteConfigSource::Values texts;
    for (const auto& [key, defaultValue] : defaults)
    {
        texts.emplace(key, defaultValue.ToText());
    }
    // A failure here is logged but does not stop the start, because Read falls back to its own
    // table anyway.
    if (!co_await source->SetDefaults(std::move(texts)))
    {
        logger.WarningFormat("{0}. Task failed - {1}", "SetDefaults", "Faulted");
    }
    initialized = true;
    logger.Info("Initialized.");
}

void GameRemoteConfig::OnNewSession()
{
    StartRoutine(this, FetchDataAsync());
}

void GameRemoteConfig::AddParameter(const std::string& key, const DbValue& defaultValue)
{
    // The first registration of a key wins: a duplicate is logged and leaves the earlier value and
    // type in place. Rejected parameters are not stored, so reading them later reports an unknown
    // key.
    if (defaultValue.IsNull())
    {
        logger.Error("AddParameter. defaultValue is null");
    }
    else if (defaults.contains(key))
    {
        logger.ErrorFormat("AddParameter. Parameter with key {0} already exist", key);
    }
    else if (!IsSupported(defaultValue.GetKind()))
    {
        logger.ErrorFormat("AddParameter. Parameter type {0} is not supported", defaultValue.GetKind());
    }
    else
    {
        defaults.emplace(key, defaultValue);
    }
}

Routine<> GameRemoteConfig::FetchDataAsync()
{
    while (initialization.IsRunning())
    {
        co_await NextFrame();
    }
    // Meaningful only after the wait above; before it, false could just mean that the start is
    // still under way.
    if (!initialized)
    {
        logger.Error("FetchDataAsync. Is not initialized");
        co_return;
    }
    // Nothing suspends between leaving this loop and assigning `fetch`, so when several callers
    // wait, the first to resume starts its fetch and the others find it running and keep waiting.
    while (fetch.IsRunning())
    {
        co_await NextFrame();
    }
    if (!Utils::IsNetworkReachable())
    {
        logger.Info("FetchDataAsync. No connection");
        co_return;
    }

    // The fetch is this service's own, so that it ends properly even if its caller stops waiting.
    const RoutineHandle started = fetch = StartRoutine(this, FetchAndActivate());
    // Waits on the local handle because another caller may replace `fetch` as soon as this one
    // ends.
    co_await started;
}

Routine<> GameRemoteConfig::FetchAndActivate()
{
    const bool activated = co_await source->FetchAndActivate();
    logger.InfoFormat("{0}. [{1}] LastFetchStatus: {2} FetchTime: {3}", "FetchDataAsync", activated,
                      source->FetchStatus(), source->FetchTime());
    if (activated)
    {
        onActivateNewConfig.Invoke();
    }
}

DbValue GameRemoteConfig::Extract(const DbValue& text, Kind kind)
{
    const auto integer = text.As<std::int64_t>();
    if (integer && kind == Kind::Int32)
    {
        // A number beyond the type's range spells no value, rather than one cut to its low bits.
        return *integer >= std::numeric_limits<std::int32_t>::min() &&
                       *integer <= std::numeric_limits<std::int32_t>::max()
                   ? DbValue(static_cast<std::int32_t>(*integer))
                   : DbValue();
    }
    // An empty optional equals neither 0 nor 1, so a text that is no integer, or another number,
    // goes on to ConvertTo.
    if (kind == Kind::Boolean && (integer == 0 || integer == 1))
    {
        return integer == 1;
    }
    return text.ConvertTo(kind);
}

DbValue GameRemoteConfig::Read(std::string_view key, Kind kind) const
{
    if (key.empty())
    {
        logger.Error("key is null or empty");
        return {};
    }
    const DbValue* defaultValue = FindValue(defaults, key);
    if (defaultValue == nullptr)
    {
        logger.ErrorFormat("\"{0}\" is not found in defaults", key);
        return {};
    }
    // The match is exact, with no widening: a parameter registered as a 32-bit integer cannot be
    // read through GetLongValue.
    if (defaultValue->GetKind() != kind)
    {
        logger.ErrorFormat("Incorrect type {0} in parameter {1}. Default type is {2}", kind, key,
                           defaultValue->GetKind());
        return {};
    }

    const std::string text = source->GetValue(key);
    DbValue value = Extract(text, kind);
    // An empty text that gives no value means the default without an error. For
    // "initial_diamonds", the text "3000000000" is out of range, so Extract gives null, the error
    // is logged and the read returns 30.
    if (value.IsNull() && !text.empty())
    {
        logger.ErrorFormat("The value '{0}' of parameter {1} can't be read as {2}", text, key, kind);
    }
    return value.IsNull() ? *defaultValue : value;
}

std::vector<std::string> GameRemoteConfig::GetKeysByPrefix(std::string_view prefix) const
{
    // Asks the source rather than the table of defaults, so a key registered here is listed only
    // if the source knows it.
    return source->GetKeysByPrefix(prefix);
}

} // namespace Game
