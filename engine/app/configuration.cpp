/*
 * Reads the named built-in JSON asset once, in the constructor, and keeps its values for the
 * getters, so an object that exists is fully loaded.
 */
#include "engine/app/configuration.h"

#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/resources/builtin_assets.h"
#include "platform/json/json_mapper.h"

#include <locale>
#include <stdexcept>

namespace OrvelEngine::Configuration
{
namespace
{

struct OrvelEngineConfig
{
    std::string googleInappBillingKey;
    std::int64_t appStoreId = 0;

    void MapJson(JsonMapper& json)
    {
        json.Member("googleInappBillingKey", googleInappBillingKey).Member("appStoreId", appStoreId);
    }
};

} // namespace

OrvelConfiguration::OrvelConfiguration(std::string_view configName)
{
    if (configName.empty())
    {
        throw std::invalid_argument("configName");
    }
    const std::string path = Utils::PathCombine("configs", configName);
    // A missing asset is passed on as empty text, which is not valid JSON, so it ends in the same
    // exception as a malformed one.
    const auto config = FromJsonText<OrvelEngineConfig>(ResourceSystem::BuiltinAssets::LoadText(path).value_or(""));
    if (!config)
    {
        throw std::invalid_argument("Can't load configuration file: " + path);
    }

    EngineLog.InfoFormat("Orvel engine configuration name: {0}", configName);
    googleInappBillingKey = config->googleInappBillingKey;
    appStoreId = config->appStoreId;
}

void FixCulture()
{
    // Sets the C library's locale too. 1234.5 is then written with a point and no grouping;
    // streams created earlier keep their own locale.
    std::locale::global(std::locale::classic());
}

} // namespace OrvelEngine::Configuration
