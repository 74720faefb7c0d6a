// What a failing disk, a damaged save or an update that drops an item may cost the player, in the whole game.

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/queries_holder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/app/game_consent.h"
#include "game/data/game_options.h"
#include "game/economy/bank_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "platform/json/json.h"
#include "platform/lua/lua_state.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/os/alerts.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"
#include "platform/services/test_store.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/button.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace Game::MergeGames::MergeGame
{
namespace
{
using Testing::AllowError;
using testing::AnyOf;
using testing::ElementsAre;
using Testing::ExpectError;

/// While it lives, no file can be written to.
class FullDisk
{
public:
    FullDisk() : previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        const rlimit nothing = {0, previousLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    sighandler_t previousHandler;
    rlimit previousLimit{};
};

/// Where one value is kept: a cell of the database, or a key of the table "settings".
struct Place
{
    std::string table;
    std::string column;
    /// An SQL condition, or the key of the setting.
    std::string row;

    auto operator<=>(const Place&) const = default;
    std::string Name() const { return table + "." + column + " " + row; }
};

using Save = std::map<Place, std::string>;

class DamagedSavesTest : public Testing::GameTest
{
protected:
    static constexpr int BoxCell = 30;
    static constexpr int BubbleCell = 31;

    /// Leaves a save with something of every kind in it, and the game closed.
    void SetUp() override
    {
        StartGame();
        Open("merge_game");
        RunScript(R"(service("Game.IPlayerGame").Level = 2)");
        Relaunch();
        Open("merge_game");
        TapEmitter();
        // What links have paid, a reward and a gift taken; a pack bought and paid, which opens whatever chests wait, so
        // before the chest below; and a daily deal of the day taken, which only the next day offers again.
        RunScript(R"(
            local Deeplink = import("Game.Marketing.Deeplink")
            local links = service("Game.Marketing.IGameDeeplinkHandler")
            links:HandleDeeplink(Deeplink.Sign("rwrd?diamonds=5"))
            links:HandleDeeplink(Deeplink.Sign("gift?dt=20260601120000&gold=3"))
            assert(import("Game.Marketing.GiftQueue").GetNext():Claim()))");
        Settings::SetString(Platform::Billing::TestStore::AnswerSetting, "Buy");
        ASSERT_TRUE(StepUntil([] { return Container::Get<Bank::IBankManager>()->Initialized(); }));
        ASSERT_TRUE(Container::Get<Bank::IBankManager>()->Purchase("diamonds_1"));
        ASSERT_TRUE(StepUntil([] {
            return DataRequesterLocal::Instance()->Connection().Read<int>("SELECT COUNT(*) FROM paid_orders") == 1;
        }));
        Settings::DeleteKey(Platform::Billing::TestStore::AnswerSetting);
        // The pack's reward shows in a close-up of its own.
        StepFrames(120);
        ASSERT_TRUE(StepUntil([] { return !SceneManager().IsLoading(); }));
        if (SceneManager().IsCloseup())
        {
            SceneManager().CloseCloseup();
        }
        ASSERT_TRUE(StepUntil([] { return IsShown("merge_game"); }));
        ASSERT_TRUE(Container::Get<Bank::IBankManager>()->ModifyAmount("energy_video", -1));
        Common::BaseBoardAbstract& board = *BoardScene().Board();
        board.Item(BoxCell)->BoardItem().AssignContainerItems("gift1", {"fl1", "tl1"});
        board.Item(BubbleCell)->BoardItem().AssignKey("fl3", R"({"bt":1,"bet":9000000000})");
        Container::Get<IDbAccess>()->UpdateBoardItems(false, {board.Item(BoxCell), board.Item(BubbleCell)});
        RunScript(R"(
            local storage = service("Game.MergeGames.MergeGame.IDbAccess")
            storage:WriteInventory { "tl2", "fl4" }
            storage:AddItemsToStack { "fl2", "tl2" }

            local cards = service("Game.Collections.ICollectionsManager")
            cards:GetItem("col_garden_1"):Add("test")
            local content = { Type = import("LootBoxType").Cards2, Reward = { gold = 7, mg_items = { "fr1" } },
                Cards = { cards:GetItem("col_garden_2") } }
            service("Game.Types.LootBoxes.ILootBoxManager"):AddLootBox(import("LootBox")(content, "test"))
            import("OrvelEngine.DataAccess").Instance:GlobalValueSet("col_rew_data", "[]")
            service("OrvelEngine.UI.Badges.IBadgeHandler"):SetBadgeStatus("col_garden_1", 1)
            service("Game.IPlayerGame").Name = "Robin")");
        GameOptions::Instance()->SetMusicEnabled(false);
        GameOptions::Instance()->SaveChanges();
        Open("collections");
        Open("main_screen");
        QuitGame();
        std::filesystem::copy(dataFolder.Path(), played.Path());
        playedUntil = Clock::UtcNow();
    }

    /// Goes back to the played save, some minutes later: long enough for whatever refills to be full.
    void RestorePlayedSave()
    {
        application.reset();
        using enum std::filesystem::copy_options;
        std::filesystem::copy(played.Path(), dataFolder.Path(), recursive | overwrite_existing);
        Clock::SetUtcNow(playedUntil.AddSeconds(600));
        Random::Seed(1);
        QuitGame();
    }

    /// Starts the game, takes the waiting chest and looks at every screen.
    void StartAndLookAround()
    {
        LaunchGame();
        ASSERT_TRUE(StepUntil([] {
            if (const Node* consent = Scenes::FindNode("WinConsent"))
            {
                consent->FindDescendant("Ok")->GetComponent<Button>()->OnClick.Invoke();
            }
            LeaveIntro();
            return Alerts::Pending() || (Container::TryGet<IScenesManager>() && IsShown("main_screen"));
        }));
        ASSERT_FALSE(Alerts::Pending()) << Alerts::Pending()->message;
        StepFrames(2);
        ASSERT_TRUE(StepUntil([] { return !SceneManager().IsLoading(); }));
        if (SceneManager().IsCloseup())
        {
            SceneManager().CloseCloseup();
            ASSERT_TRUE(StepUntil([] { return IsShown("main_screen"); }));
        }
        Open("collections");
        Open("merge_game");
    }

    /// The text of the alert that is up, or the test ends.
    static std::string AwaitAlert()
    {
        EXPECT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }));
        return Alerts::Pending() ? Alerts::Pending()->title + ": " + Alerts::Pending()->message : std::string();
    }

    static IScenesManager& SceneManager() { return *Container::Get<IScenesManager>(); }
    static MergeGameScene& BoardScene() { return dynamic_cast<MergeGameScene&>(*SceneManager().CurSceneObject()); }
    static Common::CellAbstract& CellAt(int index) { return *BoardScene().Board()->Item(index); }

    static bool IsShown(std::string_view scene)
    {
        return SceneManager().CurSceneName() == scene && !SceneManager().IsLoading() && !FadeScreen::Fading();
    }

    static void Open(const std::string& scene)
    {
        SceneManager().SwitchScene(scene);
        ASSERT_TRUE(StepUntil([&] { return IsShown(scene); })) << scene;
        StepFrames(2);
    }

    static void TapEmitter()
    {
        Emitter* emitter = BoardScene().LevelEmitters().at(0);
        emitter->OnClick.Invoke(emitter);
    }

    static void RunScript(const std::string& source)
    {
        LuaAppScriptReflection::LuaHelper()->LuaObject()->Run(
            R"(local service = import("OrvelEngine.Container").Get )" + source, "test");
    }

    static void Execute(const std::string& query)
    {
        Database::SQLite::SqliteConnection database;
        ASSERT_TRUE(database.Open(AppPaths::DatabaseFile(), false) && database.ExecuteQuery(query)) << query;
    }

    std::filesystem::path SettingsFile() const { return dataFolder.Path() / "settings.json"; }

    /// Every stored value, whichever table or key a feature has given it.
    Save ReadSave() const
    {
        Save save;
        Database::SQLite::SqliteConnection database;
        EXPECT_TRUE(database.Open(AppPaths::DatabaseFile(), false));
        const auto texts = [&](const std::string& query) {
            const ColumnTable result = database.ReadColumnsToDictionary(query);
            return TextsOf(result, result.begin()->first);
        };
        for (const std::string& table :
             texts("SELECT name FROM sqlite_master WHERE type='table' AND name NOT IN ('schema','querys')"))
        {
            const ColumnTable rows = database.ReadColumnsToDictionary("SELECT rowid AS number, * FROM " + table);
            // Replacing a row may give it a new number.
            const bool byName = rows.contains("name") && !rows.contains("save_id");
            const char* key = byName ? "name" : rows.contains("save_id") ? "save_id" : "number";
            for (const auto& [column, cells] : rows)
            {
                for (std::size_t row = 0; column != "number" && row < cells.size(); ++row)
                {
                    const std::string condition =
                        Format("{0}='{1}'", key == std::string("number") ? "rowid" : key, rows.at(key)[row].ToText());
                    save[{table, column, condition}] = cells[row].ToText();
                }
            }
        }
        const Json settings = *ParseJson(*Files::ReadText(SettingsFile()));
        for (const auto& [key, value] : settings.items())
        {
            save[{"settings", "value", key}] = value.is_string() ? value.get<std::string>() : DumpJson(value);
        }
        return save;
    }

    static void Write(const Place& place, const std::string& text)
    {
        if (place.table == "settings")
        {
            Settings::SetString(place.row, text);
            return;
        }
        Execute(Format("UPDATE {0} SET {1}='{2}' WHERE {3}", place.table, place.column, text, place.row));
    }

    static Save DatabaseOf(Save save)
    {
        std::erase_if(save, [](const auto& entry) { return entry.first.table == "settings"; });
        return save;
    }

    Save PlayAndQuit()
    {
        StartAndLookAround();
        QuitGame();
        return ReadSave();
    }

private:
    Testing::TempFolder played;
    DateTime playedUntil;
};

TEST_F(DamagedSavesTest, AFailedWriteShowsTheAlertAndKeepsTheEarlierProgress)
{
    StartAndLookAround();
    const Save before = DatabaseOf(ReadSave());
    AllowError("SqliteConnection: Error");
    AllowError("LogWriter: Can't write");
    {
        const FullDisk fullDisk;
        TapEmitter();
    }
    ASSERT_TRUE(Alerts::Pending());
    EXPECT_EQ(Alerts::Pending()->title, "Insufficient storage");

    // The player makes room, as the alert asks. What the game still has in memory no longer fits the save.
    TapEmitter();
    Wait(1);
    Alerts::Answer(AlertAnswer::Positive);
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
    QuitGame();
    EXPECT_TRUE(DatabaseOf(ReadSave()) == before);
    StartAndLookAround();
}

TEST_F(DamagedSavesTest, AStartThatCannotWriteShowsTheAlertAndKeepsTheProgress)
{
    const Save before = DatabaseOf(ReadSave());
    AllowError("");
    bool alerted = false;
    {
        const FullDisk fullDisk;
        LaunchGame();
        alerted = StepUntil([] { return Alerts::Pending().has_value(); });
    }
    ASSERT_TRUE(alerted);
    EXPECT_THAT(Alerts::Pending()->message, testing::StartsWith("Not enough space"));
    QuitGame();
    EXPECT_TRUE(DatabaseOf(ReadSave()) == before);
}

/// Each damage takes a run of the game, so they are dealt out to several tests that can run side by side.
constexpr int Shares = 8;

class DamagedValueTest : public DamagedSavesTest, public testing::WithParamInterface<int>
{
};

INSTANTIATE_TEST_SUITE_P(Share, DamagedValueTest, testing::Range(0, Shares));

TEST_P(DamagedValueTest, CostsNothingButItself)
{
    RestorePlayedSave();
    const Save before = ReadSave();
    const Save undamaged = PlayAndQuit();
    AllowError("");

    std::set<std::string> tried;
    int dealt = 0;
    for (const auto& [place, text] : before)
    {
        const bool isValue = place.column == "value" || place.column == "data";
        const bool isNamed = place.table == "g_values" || place.table == "settings";
        // Of the rows that hold the same, such as the cells with a web, one stands for all.
        if (!isValue || text.empty() || place.table.ends_with("_keys") ||
            !tried.insert(isNamed ? place.Name() : place.table + text).second)
        {
            continue;
        }
        std::vector<std::string> damages = {"{" + text.substr(0, text.size() / 2)};
        if (text.starts_with('{') || text.starts_with('['))
        {
            damages.insert(damages.end(), {"null", "[[7]]"});
        }
        for (const std::string& damage : damages)
        {
            if (dealt++ % Shares != GetParam())
            {
                continue;
            }
            SCOPED_TRACE(place.Name() + " = " + damage);
            RestorePlayedSave();
            Write(place, damage);
            Save after = PlayAndQuit();
            for (const auto& [other, saved] : before)
            {
                // The open tasks are those of the player's level.
                const bool followsFromIt = place.row == "name='player_level'" && other.table == "merge_game_items";
                if (other != place && other.row != "session_manager_data" && !followsFromIt)
                {
                    EXPECT_THAT(after[other], AnyOf(saved, undamaged.at(other))) << other.Name();
                }
            }
        }
    }
}

/// A value that a hostile or damaged save may hold in place of a stored one; no text means that it is missing.
struct Hostile
{
    std::string name;
    std::optional<std::string> text;
};

/// What is tried on a stored value of each kind: out of range, a fraction, of the wrong type, empty, missing, too long,
/// a time far off, a key that no content has, and in a JSON value each member in turn.
std::vector<Hostile> HostileValuesFor(const std::string& text)
{
    const std::string huge(1 << 20, '7');
    std::vector<Hostile> hostile = {{"empty", ""}, {"missing", std::nullopt}, {"1 MB long", huge}};
    const bool isNumber = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
    const Result<Json> json = ParseJson(text);
    if (isNumber)
    {
        // Below zero, the least and the most: as a time, before the first day and after the last; a fraction; and no
        // number.
        for (const char* number : {"-1", "-9223372036854775808", "9223372036854775807", "2.5", "NaN"})
        {
            hostile.push_back({number, number});
        }
    }
    else if (json && (json->is_object() || json->is_array()))
    {
        hostile.push_back({"a number", "7"});
        const Json leaves = json->flatten();
        for (const auto& [pointer, leaf] : leaves.items())
        {
            std::vector<Json> values = {"zz_gone"};
            if (leaf.is_number())
            {
                values = {-1, std::numeric_limits<std::int64_t>::max(), 2.5, "NaN"};
            }
            for (const Json& value : values)
            {
                Json damaged = *json;
                damaged[Json::json_pointer(pointer)] = value;
                hostile.push_back({pointer + " = " + DumpJson(value), DumpJson(damaged)});
            }
        }
    }
    else if (text.starts_with("System."))
    {
        // The type that a value is read as.
        // The type that a value is read as; the rest is the value's own.
        hostile = {{"System.String", "System.String"}};
    }
    else
    {
        hostile.push_back({"an unknown key", "zz_gone"});
    }
    return hostile;
}

/// The balances that a hostile value must never raise.
constexpr std::array Balances = {"energy", "event_energy", "diamonds", "gold", "spins", "stars"};

/// The tables whose rows a hostile value must never add to or change.
const std::set<std::string> PaidTables = {"merge_game_items", "inventory", "collection_items", "paid_orders",
                                          "paid_links",       "gifts",     "purchases"};

/// The rows of those tables and the chests, each as its columns but the row's number, with an item's key in place of
/// the key's number; not the damaged row, nor the items seen, which follow from what lies on the board, nor a cell
/// that has lost its item, nor the tasks; the inventory and the stack without their order.
std::multiset<std::string> PaidRows(const Save& save, const Place& damaged, bool keyLost = false)
{
    std::map<std::string, std::string> keys;
    for (const auto& [place, text] : save)
    {
        if (place.table == "merge_game_items_keys" && place.column == "key_id")
        {
            keys[text] = save.at({place.table, "value", place.row});
        }
    }
    std::map<std::pair<std::string, std::string>, std::string> rows;
    for (const auto& [place, text] : save)
    {
        const bool pays = PaidTables.contains(place.table) || place.row == "name='lootboxes_data'";
        if (pays && place.column != "id" && !(place.table == damaged.table && place.row == damaged.row))
        {
            const bool isKey = place.table == "merge_game_items" && place.column == "key_id";
            rows[{place.table, place.row}] += place.column + "=" + (isKey ? keys[text] : text) + " ";
        }
    }
    std::multiset<std::string> paid;
    for (const auto& [row, columns] : rows)
    {
        const bool isItem = row.first == "merge_game_items";
        const bool seen =
            isItem && (columns.find("type=3 ") != std::string::npos || columns.find("type=8 ") != std::string::npos);
        // A cell or slot that an item left holds nothing, and a task that asked for it is replaced.
        const bool empty = isItem && columns.find("key_id= ") != std::string::npos;
        const auto typed = [&](const char* type) { return columns.find(type) != std::string::npos; };
        const bool task = isItem && (typed("type=1 ") || typed("type=7 "));
        // What is left in the inventory and the stack closes up.
        std::string item = columns;
        if (isItem && (typed("type=2 ") || typed("type=5 ")))
        {
            const std::size_t tag = item.find("tag=");
            item.erase(tag, item.find(' ', tag) + 1 - tag);
        }
        // A lost key takes its item out of the lists that other items keep of what they hold or drop, so an item's
        // own data is no payment then: the item itself, its key and its place still are.
        if (isItem && keyLost)
        {
            if (const std::size_t data = item.find("data="); data != std::string::npos)
            {
                item.erase(data, item.find(" key_id=", data) + 1 - data);
            }
        }
        if (!seen && !empty && !task)
        {
            paid.insert(row.first + ": " + item);
        }
    }
    return paid;
}

std::int64_t BalanceIn(const Save& save, const std::string& name)
{
    const auto value = save.find({"g_values", "value", "name='" + name + "'"});
    if (value == save.end())
    {
        return 0;
    }
    std::int64_t number = 0;
    std::from_chars(value->second.data(), value->second.data() + value->second.size(), number);
    return number;
}

TEST_P(DamagedValueTest, AHostileValuePaysNothing)
{
    RestorePlayedSave();
    const Save before = ReadSave();
    const Save undamaged = PlayAndQuit();
    AllowError("");

    std::set<std::string> tried;
    int dealt = 0;
    for (const auto& [place, text] : before)
    {
        const bool isNamed = place.table == "g_values" || place.table == "settings";
        const bool isKey = place.column == "id" || place.column == "name" || place.column == "save_id";
        // Of the rows of a table that hold values of one shape, such as the cells with an item, one stands for all.
        const Result<Json> json = ParseJson(text);
        std::string shape = text.find_first_not_of("-0123456789") == std::string::npos ? "a number" : text;
        if (json && json->is_object())
        {
            shape.clear();
            const Json leaves = json->flatten();
            for (const auto& [pointer, leaf] : leaves.items())
            {
                shape += pointer + (leaf.is_number() ? "#" : "$");
            }
        }
        if (isKey || !tried.insert(isNamed ? place.Name() : place.table + "." + place.column + " " + shape).second)
        {
            continue;
        }
        for (const Hostile& hostile : HostileValuesFor(text))
        {
            if (dealt++ % Shares != GetParam())
            {
                continue;
            }
            const std::string name = place.Name() + " " + hostile.name;
            SCOPED_TRACE(name.substr(0, 300));
            std::cerr << "hostile value: " << name.substr(0, 300) << "\n";
            RestorePlayedSave();
            if (!hostile.text && place.table == "settings")
            {
                Settings::DeleteKey(place.row);
            }
            else if (!hostile.text)
            {
                Execute(Format("DELETE FROM {0} WHERE {1}", place.table, place.row));
            }
            else if (place.table == "settings")
            {
                Settings::SetString(place.row, *hostile.text);
            }
            else
            {
                std::string quoted = *hostile.text;
                for (std::size_t at = quoted.find('\''); at != std::string::npos; at = quoted.find('\'', at + 2))
                {
                    quoted.insert(at, 1, '\'');
                }
                // What the table's own types refuse, such as a text for a row's number, no save can hold.
                Database::SQLite::SqliteConnection database;
                ASSERT_TRUE(database.Open(AppPaths::DatabaseFile(), false));
                if (!database.ExecuteQuery(
                        Format("UPDATE {0} SET {1}='{2}' WHERE {3}", place.table, place.column, quoted, place.row)))
                {
                    continue;
                }
            }
            StartAndLookAround();
            const bool playable = IsShown("merge_game");
            QuitGame();
            if (!playable)
            {
                ADD_FAILURE() << "the board does not open";
                continue;
            }
            const Save after = ReadSave();
            for (const std::string balance : Balances)
            {
                // A balance that the save holds is the player's, however large, and one that it lacks starts as a
                // new player's; nothing else may raise it.
                const bool itself = place.table == "g_values" && place.row == "name='" + balance + "'";
                const Save held = {{{"g_values", "value", place.row}, hostile.text.value_or("")}};
                EXPECT_TRUE((itself && (!hostile.text || BalanceIn(after, balance) == BalanceIn(held, balance))) ||
                            BalanceIn(after, balance) <=
                                std::max(BalanceIn(before, balance), BalanceIn(undamaged, balance)))
                    << balance << " = " << BalanceIn(after, balance);
            }
            // What a value that the save did not hold may have given: the items, chests, cards and paid orders. What
            // else follows from a default, such as the intro that a lost mark plays again, is no payment; nor is what
            // the damaged row itself comes to.
            const bool keyLost = place.table == "merge_game_items_keys";
            const std::multiset<std::string> held = PaidRows(before, {}, keyLost),
                                             played = PaidRows(undamaged, {}, keyLost);
            for (const std::string& row : PaidRows(after, place, keyLost))
            {
                EXPECT_TRUE(held.contains(row) || played.contains(row) || place.row == "name='player_level'")
                    << "appears: " << row.substr(0, 300);
            }
        }
    }
}

TEST_F(DamagedSavesTest, ADamagedSettingsFileCostsNoProgress)
{
    RestorePlayedSave();
    const Save undamaged = PlayAndQuit();

    RestorePlayedSave();
    application.reset();
    ASSERT_TRUE(Files::Write(SettingsFile(), R"({"PrivacyShown": 1, "game_opt)"));
    ExpectError("is damaged and is set aside");
    QuitGame();
    EXPECT_TRUE(DatabaseOf(PlayAndQuit()) == DatabaseOf(undamaged));
}

TEST_F(DamagedSavesTest, ADamagedRecordDoesNotPayALevelTwice)
{
    AllowError("The saved progress is damaged");
    for (const char* damage : {"{", "null", "{}"})
    {
        // As the save stands between a level's reward and the next visit to the board.
        RestorePlayedSave();
        Execute("UPDATE merge_game_items SET key_id=NULL WHERE type=1");
        Write({"g_values", "value", "name='merge_game'"}, damage);
        StartAndLookAround();
        EXPECT_FALSE(DbAccess().ReadTasks().empty()) << damage;
        QuitGame();
    }
}

TEST_F(DamagedSavesTest, ALostRecordKeepsTheBoard)
{
    AllowError("The saved progress is damaged");
    for (const char* query :
         {"UPDATE g_values SET value='' WHERE name='merge_game'", "DELETE FROM g_values WHERE name='merge_game'"})
    {
        SCOPED_TRACE(query);
        RestorePlayedSave();
        StartAndLookAround();
        const auto keysOnTheBoard = [] {
            std::map<int, std::string> keys;
            for (const auto& [cell, item] : DbAccess().ReadBoard())
            {
                keys[cell] = item.Key;
            }
            return keys;
        };
        const std::map<int, std::string> board = keysOnTheBoard();
        const auto inventory = BoardScene().InventoryItemsKeys();
        QuitGame();
        Execute(query);
        StartAndLookAround();
        EXPECT_EQ(keysOnTheBoard(), board);
        EXPECT_EQ(BoardScene().InventoryItemsKeys(), inventory);
        EXPECT_TRUE(CellAt(BoxCell).HasItem() && CellAt(BubbleCell).HasItem());
        QuitGame();
    }
}

TEST_F(DamagedSavesTest, AnInventorySlotOutOfPlaceIsNotPaidAgainAtEachStart)
{
    RestorePlayedSave();
    StartAndLookAround();
    const auto inventory = BoardScene().InventoryItemsKeys();
    QuitGame();
    // The first slot, which holds an item, numbered before the first; and two slots under one number.
    Execute("UPDATE merge_game_items SET tag=-1 WHERE type=2 AND tag=0; "
            "UPDATE merge_game_items SET tag=2 WHERE type=2 AND tag=3");
    AllowError("");
    for (int start = 0; start < 2; ++start)
    {
        StartAndLookAround();
        EXPECT_EQ(BoardScene().InventoryItemsKeys(), inventory) << start;
        QuitGame();
    }
}

TEST_F(DamagedSavesTest, AnInventorySlotStoredTwiceHoldsItsItemOnce)
{
    RestorePlayedSave();
    StartAndLookAround();
    auto inventory = BoardScene().InventoryItemsKeys();
    QuitGame();
    ASSERT_FALSE(inventory.front().empty());
    // A copy of the first slot's row, which holds an item, under its own number.
    Execute("INSERT INTO merge_game_items (type,tag,key_id,data) "
            "SELECT type,tag,key_id,data FROM merge_game_items WHERE type=2 AND tag=0");
    AllowError("");
    // The copy stays a slot, as two slots under one number do, but an empty one.
    inventory.emplace_back();
    for (int start = 0; start < 2; ++start)
    {
        StartAndLookAround();
        EXPECT_EQ(BoardScene().InventoryItemsKeys(), inventory) << start;
        QuitGame();
    }
}

TEST_F(DamagedSavesTest, EachBoughtItemOfTheStackIsKeptOnce)
{
    const auto stack = [] {
        Database::SQLite::SqliteConnection database;
        EXPECT_TRUE(database.Open(AppPaths::DatabaseFile(), false));
        return database
            .Read<std::string>("SELECT COALESCE(GROUP_CONCAT(value, ' '), '') FROM (SELECT value FROM merge_game_items "
                               "JOIN merge_game_items_keys USING (key_id) WHERE type=5 ORDER BY tag, id)")
            .value_or("");
    };
    constexpr const char* Stacked = "type=5 AND key_id IS NOT NULL";
    // The bottom item under the number of the one above it, which taking the top item emptied with it; and a copy of
    // the top item's row under its own number.
    for (const std::string& damage :
         {Format("UPDATE merge_game_items SET tag=tag+1 WHERE {0} AND tag=(SELECT MIN(tag) FROM merge_game_items "
                 "WHERE {0})",
                 Stacked),
          Format("INSERT INTO merge_game_items (type,tag,key_id,data) SELECT type,tag,key_id,data FROM "
                 "merge_game_items WHERE {0} AND tag=(SELECT MAX(tag) FROM merge_game_items WHERE {0})",
                 Stacked)})
    {
        SCOPED_TRACE(damage);
        RestorePlayedSave();
        const std::string played = stack();
        ASSERT_EQ(played, "fl2 tl2");
        Execute(damage);
        AllowError("");
        for (int start = 0; start < 2; ++start)
        {
            StartAndLookAround();
            QuitGame();
            // With the chest's item, which the first start gives.
            EXPECT_EQ(stack(), played + " fr1") << start;
        }
    }
}

TEST_F(DamagedSavesTest, ACellStoredTwiceHoldsOneItemThatLeavesItWhole)
{
    const auto boxes = [] {
        return std::ranges::count_if(BoardScene().Board()->GetCellsWithItems(), [](const Common::CellAbstract* cell) {
            return cell->BoardItem().Key() == "gift1";
        });
    };
    // A second row for the box's cell, as a damaged or doctored save may hold: a copy of the box and an empty row
    // under its number, or a copy under a number that wraps round to it in 32 bits.
    constexpr const char* Copy = "INSERT INTO merge_game_items (type,tag,key_id,data) SELECT type,{1},key_id,data FROM "
                                 "merge_game_items WHERE type=0 AND tag={0}";
    for (const std::string& damage :
         {Format(Copy, BoxCell, "tag") + Format("; INSERT INTO merge_game_items (type,tag) VALUES (0,{0})", BoxCell),
          Format(Copy, BoxCell, "tag+4294967296")})
    {
        SCOPED_TRACE(damage);
        RestorePlayedSave();
        Execute(damage);
        AllowError("");
        StartAndLookAround();
        ASSERT_EQ(boxes(), 1);
        const int to = BoardScene().Board()->GetFreeCellAround(BoxCell);
        ASSERT_EQ(BoardScene().MakeMove(Common::BoardMove::Moving(BoxCell, to)), Common::MoveCheck::Allowed);
        StepFrames(120);
        QuitGame();
        for (int start = 0; start < 2; ++start)
        {
            StartAndLookAround();
            EXPECT_EQ(boxes(), 1) << start;
            EXPECT_FALSE(CellAt(BoxCell).HasItem()) << start;
            QuitGame();
        }
    }
}

TEST_F(DamagedSavesTest, ATaskStoredOutOfPlaceIsServedOnce)
{
    const auto openTasks = [] {
        std::vector<std::string> keys;
        for (const auto& task : BoardScene().TaskBoard()->Tasks())
        {
            keys.push_back(task->BoardItem().Key());
        }
        return keys;
    };
    // The first task numbered before the first, and the second under the number of the first.
    for (const char* damage : {"UPDATE merge_game_items SET tag=-1 WHERE type=1 AND tag=0",
                               "UPDATE merge_game_items SET tag=0 WHERE type=1 AND tag=1"})
    {
        SCOPED_TRACE(damage);
        RestorePlayedSave();
        Execute(damage);
        AllowError("");
        StartAndLookAround();
        const auto& tasks = BoardScene().TaskBoard()->Tasks();
        ASSERT_FALSE(tasks.empty());
        const int cell = BoardScene().Board()->GetFreeCellAround(0);
        CellAt(cell).BoardItem().AssignKey(tasks.front()->BoardItem().Key());
        ASSERT_EQ(BoardScene().MakeMove(Common::BoardMove::Serving(cell, 0)), Common::MoveCheck::Allowed);
        StepFrames(120);
        const std::vector<std::string> served = openTasks();
        QuitGame();
        for (int start = 0; start < 2; ++start)
        {
            StartAndLookAround();
            EXPECT_EQ(openTasks(), served) << start;
            QuitGame();
        }
    }
}

TEST_F(DamagedSavesTest, ABoxWithDamagedContentsCanStillBeOpened)
{
    ExpectError("Can't read the data of \"gift1\"");
    Write({"merge_game_items", "data", Format("type=0 AND tag={0}", BoxCell)}, R"({"ci":["fl)");
    StartAndLookAround();

    const auto& contents = CellAt(BoxCell).BoardItem().ContainerItems();
    EXPECT_TRUE(contents && !contents->empty());
}

TEST_F(DamagedSavesTest, AnItemThatTheContentNoLongerHasIsDroppedWhereverItLies)
{
    // A chain that is gone, a level that is gone, and a card.
    Execute(R"(
        UPDATE merge_game_items_keys SET value='zz' || substr(value, 3) WHERE value GLOB 'tl*';
        UPDATE merge_game_items_keys SET value='fl99' WHERE value='fl3';
        UPDATE merge_game_items SET data=replace(data, 'tl1', 'zz1');
        UPDATE g_values SET value=replace(replace(value, 'fr1', 'zz1'), 'col_garden_2', 'col_gone_2');
        UPDATE g_values SET value='["col_gone"]' WHERE name='col_rew_data';
        INSERT INTO collection_items VALUES ('col_gone_1', '{"_quantity":1}'))");
    AllowError("");
    StartAndLookAround();

    EXPECT_EQ(CellAt(BubbleCell).HasItem(), false);
    EXPECT_THAT(*CellAt(BoxCell).BoardItem().ContainerItems(), ElementsAre("fl1"));
    EXPECT_THAT(BoardScene().InventoryItemsKeys(), testing::Contains("fl4"));
    EXPECT_EQ(DbAccess().TryGetTopItemFromStack(), "fl2");
    EXPECT_EQ(DbAccess().ReadTasks().size(), 2);
    EXPECT_THAT(DbAccess().ReadUsedItemsKeys(), testing::Each(testing::Not(AnyOf(testing::StartsWith("zz"), "fl99"))));
    QuitGame();
    const Save after = ReadSave();
    // The gift's 3 and the chest's 7.
    EXPECT_EQ(after.at({"g_values", "value", "name='gold'"}), "110") << "The chest pays what is left of it";
    EXPECT_EQ(after.at({"collection_items", "data", "name='col_garden_1'"}), R"({"_quantity":1})");
}

TEST_F(DamagedSavesTest, ADamagedPageStopsTheSavingAndTheNextStartSetsTheSaveAside)
{
    RestorePlayedSave();
    StartAndLookAround();
    auto& connection = DataRequesterLocal::Instance()->Connection();
    ASSERT_TRUE(connection.ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)"));
    const int page = *connection.Read<int>("SELECT rootpage FROM sqlite_master WHERE name='merge_game_items'");
    const int pageSize = *connection.Read<int>("PRAGMA page_size");
    {
        std::fstream file(AppPaths::DatabaseFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        std::mt19937 noise(7);
        for (int byte = 0; byte < pageSize; ++byte)
        {
            file.put(static_cast<char>(noise()));
        }
    }
    // As if the page had dropped out of memory, and were read anew.
    sqlite3_db_release_memory(connection.Handler());
    AllowError("SqliteConnection: Error");
    AllowError("malformed");
    TapEmitter();
    EXPECT_THAT(AwaitAlert(),
                testing::AllOf(testing::StartsWith("Damaged save:"), testing::HasSubstr(AppPaths::DatabaseFile())));
    const std::string damaged = *Files::ReadText(AppPaths::DatabaseFile());
    Alerts::Answer(AlertAnswer::Positive);
    EXPECT_EQ(Lifecycle::ExitCode(), EXIT_FAILURE);
    QuitGame();
    EXPECT_EQ(*Files::ReadText(AppPaths::DatabaseFile()), damaged) << "Nothing more is written";

    ExpectError("can't be used: the quick check found");
    LaunchGame();
    const std::string told = AwaitAlert();
    QuitGame();
    ASSERT_EQ(KeptSaves().size(), 1U);
    EXPECT_THAT(told, testing::HasSubstr("set aside, unchanged, as:\n" + KeptSaves()[0].string()));
    EXPECT_EQ(*Files::ReadText(KeptSaves()[0]), damaged);
}

TEST_F(DamagedSavesTest, AStrayLogIsNeitherMergedNorLost)
{
    // A copy of the save is cut off while it plays, and leaves its log.
    RestorePlayedSave();
    StartAndLookAround();
    for (int tap = 0; tap < 6; ++tap)
    {
        TapEmitter();
        StepFrames(30);
    }
    RunScript(R"(service("Game.IPlayerGame").Level = 3)");
    const std::string cutOff = *Files::ReadText(AppPaths::DatabaseFile());
    const std::string strayLog = *Files::ReadText(AppPaths::DatabaseFile() + "-wal");
    QuitGame();

    // Its own log is merged: the game goes on where it was cut off.
    application.reset();
    ASSERT_TRUE(Files::Write(AppPaths::DatabaseFile(), cutOff) &&
                Files::Write(AppPaths::DatabaseFile() + "-wal", strayLog));
    StartAndLookAround();
    EXPECT_EQ(Container::Get<IPlayerGame>()->Level(), 3);
    QuitGame();

    // The player puts back by hand a data.db that has been played on apart.
    RestorePlayedSave();
    StartAndLookAround();
    TapEmitter();
    QuitGame();
    const std::string restored = *Files::ReadText(AppPaths::DatabaseFile());
    ASSERT_TRUE(Files::Write(AppPaths::DatabaseFile() + "-wal", strayLog));

    ExpectError("can't be used: its log was written on another copy of the save");
    LaunchGame();
    EXPECT_THAT(AwaitAlert(), testing::StartsWith("Damaged save:"));
    QuitGame();
    const auto kept = KeptSaves();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(*Files::ReadText(kept[0]), restored);
    EXPECT_EQ(*Files::ReadText(kept[0].string() + "-wal"), strayLog) << "The save and its log, side by side";
}

TEST_F(DamagedSavesTest, SavedQueriesReachNoOtherFile)
{
    const Testing::TempFolder elsewhere;
    const std::filesystem::path victim = elsewhere.Path() / "victim.db";
    const std::filesystem::path copy = elsewhere.Path() / "copy.db";
    {
        Database::SQLite::SqliteConnection other;
        ASSERT_TRUE(other.Open(victim.string(), false));
        ASSERT_TRUE(other.ExecuteQuery("CREATE TABLE t (x); INSERT INTO t VALUES (1)"));
    }
    const std::string untouched = *Files::ReadText(victim);
    AllowError("");
    for (const std::string& hostile :
         {Format("ATTACH ''{0}'' AS v; DELETE FROM v.t; ", victim.string()),
          Format("VACUUM INTO ''{0}''; ", copy.string()), Format("SELECT load_extension(''{0}''); ", victim.string()),
          std::string("CREATE TEMP TABLE x (y); ")})
    {
        SCOPED_TRACE(hostile);
        RestorePlayedSave();
        Execute("UPDATE querys SET query = '" + hostile + "' || query");
        StartAndLookAround();
        TapEmitter();
        QuitGame();
        EXPECT_EQ(*Files::ReadText(victim), untouched);
        EXPECT_FALSE(Files::IsFile(copy));
    }

    // An argument that is no number cannot add a statement where the query expects one.
    RestorePlayedSave();
    StartAndLookAround();
    EXPECT_EQ(QueriesHolder::GetQuery("MergeEmptyRowsFrom", std::string("0; DELETE FROM g_values"), 0), "");
    EXPECT_THAT(QueriesHolder::GetQuery("MergeEmptyRowsFrom", 0, -1.5), testing::HasSubstr("tag>=-1.5"));
    QuitGame();
}

TEST_F(DamagedSavesTest, StoredTimesAndLevelsOutOfRangeCountAsUnreadable)
{
    for (const char* level : {"-3", "0"})
    {
        SCOPED_TRACE(level);
        RestorePlayedSave();
        Write({"g_values", "value", "name='player_level'"}, level);
        Write({"merge_game_items", "data", Format("type=0 AND tag={0}", BubbleCell)},
              R"({"bt":1,"bet":-9223372036854775808})");
        Execute(R"(UPDATE g_values SET value = json_set(value, '$.emitters[0].it', -9223372036854775808,
                   '$.emitters[0].cst', 9223372036854775807) WHERE name = 'merge_game')");
        ExpectError("The stored level");
        AllowError("");
        StartAndLookAround();
        EXPECT_EQ(Container::Get<IPlayerGame>()->Level(), 1);
        EXPECT_FALSE(DbAccess().ReadTasks().empty());
        TapEmitter();
        StepFrames(60);
        EXPECT_FALSE(CellAt(BubbleCell).HasItem() && CellAt(BubbleCell).BoardItem().InBubble());
        QuitGame();
    }
}

TEST_F(DamagedSavesTest, SettingsThatCannotBeWrittenRaiseTheAlert)
{
    RestorePlayedSave();
    application.reset();
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    QuitGame();
    AllowError("Settings:");
    AllowError("The settings could not be saved");
    LaunchGame();
    ASSERT_TRUE(StepUntil([] {
        if (const Node* consent = Scenes::FindNode("WinConsent"))
        {
            consent->FindDescendant("Ok")->GetComponent<Button>()->OnClick.Invoke();
        }
        return Alerts::Pending().has_value();
    }));
    EXPECT_THAT(AwaitAlert(), testing::AllOf(testing::StartsWith("Can't save the game:"),
                                             testing::HasSubstr(dataFolder.Path().string())));
    Alerts::Answer(AlertAnswer::Positive);
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
    QuitGame();
    std::filesystem::remove(SettingsFile());
}

} // namespace
} // namespace Game::MergeGames::MergeGame
