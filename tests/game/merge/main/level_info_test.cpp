/*
 * Checks how a main level is read from a Lua table, and how a player's stored tasks are fitted to
 * a level that has changed. Each test writes the table's fields as Lua source; Read runs them and
 * hands the table to LevelInfo::TryCreate with the fixture's chains. A good table is examined
 * through the level's accessors, while a bad one must give no level and log the expected error.
 * The last test hands a level's tasks to TaskBoard::ResolveChangedTasks with progress made up in
 * memory.
 */
#include "game/merge/main/level/level_info.h"

#include "game/merge/common/model/chain_info.h"
#include "game/merge/main/level/player_progress.h"
#include "game/merge/main/level/task_board.h"
#include "platform/lua/lua_state.h"
#include "tests/support/platform_test.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

class MainLevelTest : public Testing::PlatformTest
{
protected:
    MainLevelTest()
    {
        // Three levels to a chain, so a3 is the last good key and a4 is refused.
        for (const char* name : {"a", "b", "c"})
        {
            chains.Add(name, std::make_shared<Common::BaseChainInfo>(name, 3, name, Common::ChainType::Item));
        }
    }

    // Gives null if the table is refused. The level number 5 is the one named in the errors
    // expected below.
    std::shared_ptr<LevelInfo> Read(const std::string& fields)
    {
        const auto table = lua.Run("return {" + fields + "}", "level").at(0).Get<std::shared_ptr<Table>>();
        return LevelInfo::TryCreate(5, *table, chains, {7, 9}, nullptr);
    }

    Common::ChainsInfoMap chains;
    LuaState lua;
};

TEST_F(MainLevelTest, ReadsATable)
{
    const auto level = Read("Map = ',,#', Tasks = 'a3 b1', Emitters = {{'a1 a2 b1 a1', 2, 5, 60}, {'c1'}}");
    ASSERT_TRUE(level);
    // Empty places between commas are kept as cells, whereas a doubled space in Tasks is an error.
    EXPECT_EQ(level->Map(), (std::vector<std::string>{"", "", "#"}));
    EXPECT_TRUE(level->ItemsAtStart().empty());
    EXPECT_EQ(level->Tasks().at(1).ToString(), "b1");

    const EmitterConfig& first = level->Emitters().at(0);
    EXPECT_EQ(std::tie(first.MinItems, first.MaxItems, first.ItemCoolDown), std::tuple(2, 5, 60));
    EXPECT_EQ(first.DistinctChains(), (std::vector<std::string>{"a", "b"}));
    // A repeated key counts once, at its first place.
    EXPECT_EQ(first.DistinctKeys(), (std::vector<std::string>{"a1", "a2", "b1"}));
    // The numbers after the drops may be left out, and the maximum is then 0.
    EXPECT_EQ(level->Emitters().at(1).MaxItems, 0);
}

TEST_F(MainLevelTest, RefusesWhatCouldNotBePlayed)
{
    const char* const badEmitters = "Incorrect Emitters table. Level #5";
    const std::pair<const char*, const char*> cases[] = {
        {"Emitters = {{'a1'}}", "Key 'Tasks' not found"},
        {"Tasks = 'a1  b1', Emitters = {{'a1'}}", "itemKey is null or empty"},
        {"Tasks = 'a4', Emitters = {{'a1'}}", "Incorrect level 4"},
        {"Tasks = 'a1'", "Key 'Emitters' not found"},
        {"Tasks = 'a1', Emitters = {}", badEmitters},
        {"Tasks = 'a1', Emitters = {{'a1'}, {'a1'}, {'a1'}, {'a1'}, {'a1'}}", badEmitters},
        {"Tasks = 'a1', Emitters = {{[2] = 1}}", badEmitters},
        {"Tasks = 'a1', Emitters = {{'a1', 2.5}}", badEmitters},
        {"Tasks = 'a1', Emitters = {{'a1', 1, 2, 3, 4}}", badEmitters},
        {"Tasks = 'a1', Emitters = {{'a1', max = 2}}", badEmitters},
        {"Tasks = 'a1', Emitters = {'a1'}", badEmitters},
        {"Tasks = 'a1', Emitters = {{'a1'}}, ItemsAtStart = 'z1'", "is not found"},
    };
    for (const auto& [fields, error] : cases)
    {
        Testing::ExpectError(error);
        EXPECT_FALSE(Read(fields)) << fields;
    }
}

TEST_F(MainLevelTest, StoredTasksFollowALevelThatHasChanged)
{
    using Keys = std::vector<std::string>;
    const auto level = Read("Tasks = 'a1 b1 c3', Emitters = {{'a1'}}");
    // Stored tasks that the level still has stay in their order, each used once, and the others
    // are replaced from the end of the level's list. So c2 goes, b1 stays and c3 fills the gap;
    // four stored rows shrink to the level's three.
    const std::pair<Keys, Keys> cases[] = {
        {{"c3", "a1"}, {"c3", "a1"}},
        {{"c2", "b1"}, {"b1", "c3"}},
        {{"a1", "a1", "a2", "a3"}, {"a1", "c3", "b1"}},
        {{}, {}},
    };
    for (const auto& [stored, expected] : cases)
    {
        PlayerProgress progress;
        for (const std::string& key : stored)
        {
            progress.Tasks.emplace_back().Key = key;
        }
        const auto rows = TaskBoard::ResolveChangedTasks(level->Tasks(), &progress);
        Keys shown;
        std::ranges::transform(*rows, std::back_inserter(shown), &Common::MergeGameItem::Key);
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
} // namespace Game::MergeGames::MergeGame
