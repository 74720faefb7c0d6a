/*
 * Builds a database file in a temporary folder and puts the game's data layer on it. The
 * constructor runs the engine's and then the game's schema scripts over a connection of its own,
 * closes that, and only then calls `Open`. `Close` takes the layer down but leaves the file, so
 * `Reopen` finds the data that was stored before.
 */
#include "tests/support/test_database.h"

#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/schema_updater.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

#include <stdexcept>

namespace Testing
{

using namespace OrvelEngine;

namespace
{

/// Read from the sources, so that a test needs no content build.
std::vector<Database::Schema::SchemaScript> SourceScripts(const std::string& profile)
{
    std::vector<Database::Schema::SchemaScript> scripts;
    for (const auto& path : Files::ListFiles(Folders::Program() / ORVEL_SCHEMA_FOLDER / profile))
    {
        // The updater knows a script by its file name without the extension.
        scripts.push_back({path.stem().string(), *Files::ReadText(path)});
    }
    return scripts;
}

// A throw from the constructor skips `~TestDatabase`, but the `folder` member is already built and
// still removes its files.
void Require(bool succeeded)
{
    if (!succeeded)
    {
        throw std::runtime_error("The test database could not be set up; see the log");
    }
}

} // namespace

TestDatabase::TestDatabase() : file(folder / "database.db")
{
    using Database::Schema::SchemaUpdater;
    Database::SQLite::SqliteConnection connection;
    // SQLite then does not wait for the disk, which is fine for a file that is thrown away after
    // the test.
    Require(connection.Open(file, false) && connection.ExecuteQuery("PRAGMA synchronous=OFF"));
    Require(SchemaUpdater("db_schema_engine", "engine_version", connection, SourceScripts).ExecuteUpdate());
    Require(SchemaUpdater("db_schema_game", "game_version", connection, SourceScripts).ExecuteUpdate());
    connection.Close(false);
    Open();
}

TestDatabase::~TestDatabase()
{
    Close();
}

void TestDatabase::Open()
{
    Require(DataRequesterLocal::Initialize(file) && QueriesHolder::Initialize());
    DataAccess::Initialize();
}

void TestDatabase::Close()
{
    HandlersHolder::Instance()->DestroyObject();
    // A test may have called `Close` itself before the destructor does, so there may be no
    // instance left to destroy.
    if (DataAccess* access = DataAccess::Instance())
    {
        access->DestroyObject();
    }
    DataRequesterLocal::Destroy();
}

void TestDatabase::Reopen()
{
    Close();
    Open();
}

} // namespace Testing
