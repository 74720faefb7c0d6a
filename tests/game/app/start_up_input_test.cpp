// What the start makes of a data folder or content that is not what the game left there: each is told, with where.

#include "engine/core/app_paths.h"
#include "platform/os/alerts.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace Game
{
namespace
{
using testing::AllOf;
using Testing::ExpectError;
using testing::HasSubstr;
using testing::StartsWith;

// Starts the game on a save or content that it must refuse, and reads the alert it stops with. A
// test prepares the files, announces the errors it expects in the log, then calls LaunchGame and
// AwaitAlert; StartGame serves where the start should succeed. Files are compared after QuitGame,
// when the game no longer works on them.
class StartUpInputTest : public Testing::GameTest
{
protected:
    /// The alert that ends the start, as "title: message", once it is up.
    static std::string AwaitAlert()
    {
        // If no alert comes within the limit, this records the failure and the empty string
        // returned below fails the caller's match as well, instead of an empty optional being
        // read.
        EXPECT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }, 60));
        return Alerts::Pending() ? Alerts::Pending()->title + ": " + Alerts::Pending()->message : std::string();
    }

    // Runs one or more statements on a database file. SQLite creates a missing file but not its
    // folder, so the folder must exist. A failed open leaves only this helper, not the calling
    // test.
    static void Sql(const std::string& file, const char* sql)
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message, so it has to be freed by SQLite too; after a success it is
        // null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(handle);
    }

    /// Every row of every table of a save, as text.
    static std::string Contents(const std::string& file)
    {
        // Opened read-only, so that looking at a save can neither create nor change it.
        sqlite3* handle = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string contents;
        // Called once for each row. A null pointer stands for an SQL NULL and is written as that
        // word, since a string cannot be built from it.
        const auto collect = [](void* into, int columns, char** values, char**) {
            for (int column = 0; column < columns; ++column)
            {
                *static_cast<std::string*>(into) += std::string(values[column] ? values[column] : "NULL") + "|";
            }
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
        };
        // The names are gathered first, in sorted order, so two readings of an unchanged save give
        // the same text. A table notes with one row would read "notes:not the game's|".
        std::vector<std::string> tables;
        sqlite3_exec(
            handle, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name",
            [](void* into, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(into)->emplace_back(values[0]);
                return 0;
            },
            &tables, nullptr);
        for (const std::string& table : tables)
        {
            contents += table + ":";
            // The quotes let a table be read even if its name is an SQL keyword.
            sqlite3_exec(handle, ("SELECT * FROM \"" + table + "\"").c_str(), collect, &contents, nullptr);
        }
        sqlite3_close(handle);
        return contents;
    }
};

TEST_F(StartUpInputTest, AnotherProgramsDatabaseIsSetAsideAsADamagedSaveIs)
{
    const std::string save = AppPaths::DatabaseFile();
    ASSERT_TRUE(Files::CreateFolder(std::filesystem::path(save).parent_path()));
    // The doubled quote is SQL's way to write one apostrophe inside a string. The result is a
    // valid database, only without the game's tables.
    Sql(save, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('not the game''s')");
    // The raw bytes rather than the rows, so that even a change that leaves the rows alone would
    // show.
    const std::string foreign = *Files::ReadText(save);

    ExpectError("can't be used: it is no save of this game");
    LaunchGame();
    const std::string told = AwaitAlert();
    QuitGame();
    // Has to hold before the first kept save is indexed below.
    ASSERT_EQ(KeptSaves().size(), 1U);
    EXPECT_THAT(told, AllOf(StartsWith("Damaged save:"), HasSubstr(KeptSaves()[0].string())));
    EXPECT_EQ(*Files::ReadText(KeptSaves()[0]), foreign) << "set aside unchanged, with no table of the game added";
    // With the foreign file out of the way, the next start must go through normally.
    StartGame();
}

TEST_F(StartUpInputTest, ASaveOfANewerVersionIsKeptAndThePlayerAskedToUpdate)
{
    // Either version on its own must be enough to stop the start.
    for (const char* key : {"engine_version", "game_version"})
    {
        SCOPED_TRACE(key);
        // A full start and quit leaves a genuine save behind, whose version is then raised by 50.
        StartGame();
        QuitGame();
        const std::string save = AppPaths::DatabaseFile();
        Sql(save, (std::string("UPDATE schema SET value = value + 50 WHERE key = '") + key + "'").c_str());
        // Taken after the version was raised, so the comparison below covers only what the refused
        // launch does.
        const std::string newer = Contents(save);

        ExpectError("newer than this game's");
        LaunchGame();
        EXPECT_THAT(AwaitAlert(), AllOf(StartsWith("Update the game:"), HasSubstr(save)));
        QuitGame();
        EXPECT_EQ(Contents(save), newer) << "nothing is added, changed or taken away";
        EXPECT_TRUE(KeptSaves().empty()) << "it is the player's progress, for the newer version";
        // Undoes the raise, because the next round begins with StartGame on this same save.
        Sql(save, (std::string("UPDATE schema SET value = value - 50 WHERE key = '") + key + "'").c_str());
    }
}

TEST_F(StartUpInputTest, AFolderWhereTheSaveGoesIsNamedAndLeftAlone)
{
    const std::string save = AppPaths::DatabaseFile();
    // Creates a folder under the very name of the save file, so the path exists but cannot be
    // opened as a database.
    ASSERT_TRUE(Files::CreateFolder(save));
    ExpectError("can't be used: it is not a file");
    LaunchGame();
    EXPECT_THAT(AwaitAlert(), AllOf(StartsWith("Can't save the game: Where the game keeps its progress"),
                                    HasSubstr("not a save file:\n" + save + "\n")));
    QuitGame();
    // The folder must neither be removed nor replaced by a new save.
    EXPECT_TRUE(std::filesystem::is_directory(save));
}

TEST_F(StartUpInputTest, ACutContentPackageIsNamedInThePlayersLanguage)
{
    const Testing::TempFolder content;
    // The package is cut in a copy, which leaves the shared test content whole for other tests.
    std::filesystem::copy(contentPath, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path package = content.Path() / "application.zip";
    // A ZIP archive keeps its directory of entries at the end, so the first half alone cannot be
    // opened as an archive.
    std::filesystem::resize_file(package, std::filesystem::file_size(package) / 2);
    contentPath = content.Path();
    QuitGame();

    // The game's list of languages is in the package that cannot be read, so the language is the system's.
    const struct
    {
        const char* locale;
        std::string told;
    } languages[] = {
        {"C", "Damaged game files: The game's content can't be read:\n" + package.string() + "\nReinstall the game."},
        {"ru_RU.UTF-8", "Файлы игры повреждены: Не удаётся прочитать содержимое игры:\n" + package.string() +
                            "\nПереустановите игру."},
    };
    for (const auto& language : languages)
    {
        SCOPED_TRACE(language.locale);
        // LC_ALL overrides the other locale variables, and the last argument replaces a value
        // already set. It must come before the launch, which picks the language.
        setenv("LC_ALL", language.locale, 1);
        ExpectError("Unable open zip file");
        ExpectError("Can't open ZIP at path");
        LaunchGame();
        // Compared whole, so a missing translation, a wrong path or a lost line break would each
        // fail.
        EXPECT_EQ(AwaitAlert(), language.told);
        QuitGame();
    }
    // The environment belongs to the whole process, so the Russian locale would otherwise reach
    // tests that run later.
    setenv("LC_ALL", "C", 1);
}

// Launches one content pack for each way a script can fail and expects the same place in the log
// and in the alert. The place is a file and line, except for a missing script, which has no line.
// The first case gives two places, one in app_config.lua and one in economy. The script host's own
// messages use the bare script name, "_balance_info:2:" where the alert has
// "merge_game/_balance_info.lua:2:".
TEST_F(StartUpInputTest, AContentScriptThatDoesNotLoadStopsTheStartWithItsFileAndLine)
{
    const struct
    {
        const char* pack;
        /// The script's file and line, as the alert gives them.
        const char* where;
        /// What the script host logs of it, and what else fails for want of the script.
        std::vector<const char*> alsoLogged;
    } cases[] = {
        {"broken_script", "_configs/app_config.lua:2: economy:3:", {"economy:3:"}},
        {"broken_balance_info", "merge_game/_balance_info.lua:2:", {"_balance_info:2:"}},
        {"missing_script", "merge_game/_balance_info.lua: the script file cannot be read", {"cannot be read"}},
        {"broken_events", "game_events/events_config.lua:3:", {"events_config:3:", "game_events/events_manager.lua"}},
        {"broken_offers", "offers/offers_handler.lua:7:", {"offers_handler:7:", "instance of 'Game.IPlayerGame'"}},
    };
    for (const auto& broken : cases)
    {
        SCOPED_TRACE(broken.pack);
        // Set before the launch below, so that each round starts on its own pack.
        contentPath = Folders::Program() / "test-content" / broken.pack;
        QuitGame();
        ExpectError(std::string("a script of the content does not load: ") + broken.where);
        for (const char* logged : broken.alsoLogged)
        {
            Testing::AllowError(logged);
        }
        LaunchGame();
        EXPECT_THAT(AwaitAlert(),
                    AllOf(StartsWith("Error in the game's content: A script of the game's content does not load:"),
                          HasSubstr(broken.where)));
        // The alert alone would not prove that the start stopped; the absence of this message
        // shows that initialization did not finish behind it.
        EXPECT_EQ(Testing::LogCount("Application was initialized"), 0) << "the game does not play on";
    }
}

} // namespace
} // namespace Game
