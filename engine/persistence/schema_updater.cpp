/*
 * Brings a database up to date by running numbered SQL scripts. `ExecuteUpdate` reads the version
 * stored under this updater's key, lets `FindPendingScripts` pick the scripts with higher numbers,
 * and has `Apply` run them one by one in rising order. Each applied script records its number in
 * the table `schema`, the state that carries over between runs. A stage that fails returns nothing
 * or false, and no later stage runs.
 */
#include "engine/persistence/schema_updater.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/builders/data_writer.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/sqlite/database_connection.h"
#include "engine/resources/builtin_assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace OrvelEngine::Database::Schema
{

using DataAccessLayer::DataWriter;

SchemaUpdater::SchemaUpdater(std::string profileName, std::string versionKey, IDatabaseConnection& connection,
                             ScriptSource source)
    : scriptsFolder(std::move(profileName)), versionKey(std::move(versionKey)), connection(connection),
      source(std::move(source)), logPrefix(fmt::format("SchemaUpdater[{}]: ", scriptsFolder))
{
    // The checks look at the members because both parameters have been moved from by now.
    // `logPrefix` is built from `scriptsFolder`, which relies on that member being declared before
    // it.
    if (scriptsFolder.empty())
    {
        throw std::invalid_argument("profileName");
    }
    if (this->versionKey.empty())
    {
        throw std::invalid_argument("versionKey");
    }
    if (!connection.IsOpened())
    {
        throw std::invalid_argument("connection");
    }
}

std::vector<SchemaScript> SchemaUpdater::BuiltInScripts(const std::string& folder)
{
    std::vector<SchemaScript> scripts;
    for (const std::string& path : ResourceSystem::BuiltinAssets::List(folder))
    {
        const auto text = ResourceSystem::BuiltinAssets::LoadText(path);
        // The stem drops folder and extension, so `items/5_add.sql` is named `5_add`. A missing
        // text is passed on and fails in `Apply`.
        scripts.push_back({std::filesystem::path(path).stem().string(), text});
    }
    return scripts;
}

bool SchemaUpdater::ExecuteUpdate()
{
    const auto storedVersion = ReadStoredVersion();
    const auto pending = storedVersion ? FindPendingScripts(*storedVersion) : std::nullopt;
    if (!pending)
    {
        return false;
    }
    if (pending->empty())
    {
        EngineLog.InfoFormat("{0}Database is up to date.", logPrefix);
    }
    // Stops at the first script that fails; those before it stay recorded, so the next run resumes
    // at the failed one. An empty list counts as success.
    return std::ranges::all_of(*pending, [this](const PendingScript& script) { return Apply(script); });
}

std::optional<int> SchemaUpdater::ReadStoredVersion()
{
    if (!connection.ExecuteQuery("CREATE TABLE IF NOT EXISTS schema (key CHAR(32) NOT NULL COLLATE NOCASE PRIMARY KEY, "
                                 "value CHAR(64) NOT NULL)"))
    {
        return std::nullopt;
    }

    // Only an absent row means a new database. Guessing 0 otherwise would run every script over existing data.
    const auto stored = connection.TryRead<std::string>(
        fmt::format("SELECT CAST(value AS TEXT) FROM schema WHERE key={}", DataWriter::Literal(versionKey)));
    if (stored.result != ResultCode::Ok)
    {
        EngineLog.ErrorFormat("{0}Can't read the schema version. {1}", logPrefix,
                              connection.GetErrorString(stored.result));
        return std::nullopt;
    }
    // An absent row gives `Ok` without a value and becomes version 0. That parses, so
    // `stored.value` is set whenever the error branch reads it.
    const auto version = DbValue(stored.value.value_or("0")).As<int>();
    if (!version)
    {
        EngineLog.ErrorFormat("{0}Can't read the schema version. '{1}' is not a number.", logPrefix, *stored.value);
    }
    return version;
}

std::optional<std::vector<SchemaUpdater::PendingScript>> SchemaUpdater::FindPendingScripts(int storedVersion) const
{
    std::vector<PendingScript> pending;
    int newest = 0;
    for (SchemaScript& script : source(scriptsFolder))
    {
        // With stored version 3, the scripts `2_a`, `10_b` and `4_c` leave 4 and 10 pending, and
        // 10 is the newest. Without an underscore `substr` takes the whole name, so even a plain
        // number must be refused separately.
        const std::size_t underscore = script.name.find('_');
        const auto version = DbValue(script.name.substr(0, underscore)).As<int>();
        if (underscore == std::string::npos || !version)
        {
            EngineLog.ErrorFormat("{0}Incorrect SQL script file naming. {1}", logPrefix, script.name);
            return std::nullopt;
        }
        if (std::ranges::find(pending, *version, &PendingScript::version) != pending.end())
        {
            EngineLog.ErrorFormat("{0}SQL script duplicate. {1}", logPrefix, script.name);
            return std::nullopt;
        }
        // Scripts that are already applied count too, or an up-to-date database would look newer
        // than the game.
        newest = std::max(newest, *version);
        if (*version > storedVersion)
        {
            pending.push_back({*version, std::move(script)});
        }
    }
    if (storedVersion > newest)
    {
        // A newer version of the game has brought the database further than this one knows: it is kept for that
        // version, and the player is asked to update.
        EngineLog.ErrorFormat("{0}The database is at schema version {1}, newer than this game's {2}.", logPrefix,
                              storedVersion, newest);
        if (auto* handler = Container::TryGet<IDatabaseErrorHandler>())
        {
            handler->StorageFailureOccurred(StorageFailure::Newer, connection.DatabaseFilePath());
        }
        return std::nullopt;
    }
    // By number and not by name: as text, `10_b` would come before `4_c`.
    std::ranges::sort(pending, {}, &PendingScript::version);
    return pending;
}

bool SchemaUpdater::Apply(const PendingScript& pending)
{
    const std::string record = fmt::format("INSERT OR REPLACE INTO schema (key, value) VALUES ({},'{}')",
                                           DataWriter::Literal(versionKey), pending.version);
    // The version is recorded only after the script has run, so a script that fails stays pending.
    // The replace keeps one row for each key.
    if (!pending.script.text || !connection.ExecuteQuery(*pending.script.text) || !connection.ExecuteQuery(record))
    {
        EngineLog.ErrorFormat("{0}Can't apply schema version {1:D5}", logPrefix, pending.version);
        return false;
    }
    EngineLog.InfoFormat("{0}Applied schema version {1}", logPrefix, pending.script.name);
    return true;
}

} // namespace OrvelEngine::Database::Schema
