#pragma once

#include "engine/core/vocabulary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::Database
{
class IDatabaseConnection;
}

namespace OrvelEngine::Database::Schema
{

class ISchemaUpdater
{
public:
    virtual ~ISchemaUpdater() = default;

    /// True when the database is at the newest version afterwards.
    virtual bool ExecuteUpdate() = 0;
};

/// SQL text of any number of statements, named by its number, an underscore and any text.
struct SchemaScript
{
    std::string name;

    /// Nothing when the file is damaged; such a script fails instead of counting as applied.
    std::optional<std::string> text;
};

/// Runs, in ascending order, the scripts of one profile whose numbers are above the version that the table `schema`
/// records for it.
class SchemaUpdater final : public ISchemaUpdater
{
public:
    using ScriptSource = std::function<std::vector<SchemaScript>(const std::string& folder)>;

    /// The scripts are the built-in text resources of the folder `profileName`, unless `source` gives others.
    /// Throws std::invalid_argument for an empty name or key and for a connection that is not open.
    SchemaUpdater(std::string profileName, std::string versionKey, IDatabaseConnection& connection,
                  ScriptSource source = BuiltInScripts);

    bool ExecuteUpdate() override;

    static std::vector<SchemaScript> BuiltInScripts(const std::string& folder);

private:
    struct PendingScript
    {
        int version;
        SchemaScript script;
    };

    std::optional<int> ReadStoredVersion();

    /// Nothing when a script is badly named or two share a number.
    std::optional<std::vector<PendingScript>> FindPendingScripts(int storedVersion) const;
    bool Apply(const PendingScript& pending);

    std::string scriptsFolder;
    std::string versionKey;
    IDatabaseConnection& connection;
    ScriptSource source;
    std::string logPrefix;
};

} // namespace OrvelEngine::Database::Schema
