#include "engine/persistence/data_access.h"
#include "game/events/board_game/board_game_state.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace
{

using namespace Game::GameEvents::BoardGame;
using OrvelEngine::DataAccess;
using testing::ElementsAre;

constexpr int Columns = 7;
constexpr int Rows = 9;

/// The board of the game: tiles on the edge of a 7 x 9 grid, the start in the bottom left corner.
bool OnEdge(int cell)
{
    const int column = cell % Columns;
    const int row = cell / Columns;
    return column == 0 || row == 0 || column == Columns - 1 || row == Rows - 1;
}

TEST(BoardGameState, AStoredBoardIsMadeSafeForThePathAndTheLapTargets)
{
    Testing::AllowError("does not parse");
    const std::vector<int> laps{3, 5};
    struct Case
    {
        std::optional<std::string> stored;
        int pos;
        int lapIdx;
        int lapCounter;
    };
    const Case cases[] = {
        {std::nullopt, -1, 0, 0},
        {"", -1, 0, 0},
        {"not json", -1, 0, 0},
        {R"({"pos": 12, "lapIdx": 1, "lapCounter": 2})", 12, 1, 2},
        // A layout that changed under a stored position puts the token on the start tile.
        {R"({"pos": 28})", 0, 0, 0},
        {R"({"pos": -7})", 0, 0, 0},
        {R"({"lapIdx": -2, "lapCounter": -1})", -1, 0, 0},
        {R"({"lapIdx": 4, "lapCounter": 7})", -1, 1, 4},
        {R"({"lapIdx": 4, "lapCounter": 2})", -1, 1, 2},
        // A count past its target is one bonus due, as the target itself is, with room left to count the passes.
        {R"({"lapIdx": 0, "lapCounter": 2147483647})", -1, 0, 3},
    };
    for (const Case& example : cases)
    {
        const SerializableData data = SerializableData::Restore(example.stored, 28, laps);
        EXPECT_EQ(data.pos, example.pos) << example.stored.value_or("(none)");
        EXPECT_EQ(data.lapIdx, example.lapIdx) << example.stored.value_or("(none)");
        EXPECT_EQ(data.lapCounter, example.lapCounter) << example.stored.value_or("(none)");
    }
    const SerializableData flags = SerializableData::Restore(R"({"boost": true, "freeroll": true})", 28, laps);
    EXPECT_TRUE(flags.boost);
    EXPECT_TRUE(flags.freeroll);
    EXPECT_EQ(SerializableData::Restore(flags.ToJson(), 28, laps).freeroll, true);
    // Without targets nothing is clamped against them, and no bonus is ever due.
    SerializableData none = SerializableData::Restore(R"({"lapIdx": 3, "lapCounter": 9})", 28, {});
    EXPECT_EQ(none.lapIdx, 3);
    EXPECT_FALSE(TakeLapBonus(none, {}));
}

TEST(BoardGameState, ThePathFollowsTheLoopAwayFromTheTileBeforeTheStart)
{
    const int start = (Rows - 1) * Columns;
    const std::vector<int> path = WalkPath(Columns, Columns * Rows, start, start + 1, OnEdge);
    ASSERT_EQ(path.size(), 28u);
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path[1], start - Columns) << "the walk goes up, away from the tile to the right";
    EXPECT_EQ(path.back(), start + 1);
    EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), path.size());
    for (std::size_t index = 1; index < path.size(); ++index)
    {
        const int step = std::abs(path[index] - path[index - 1]);
        EXPECT_TRUE(step == 1 || step == Columns) << index;
    }
    // The other way round from the same start, and cells without a tile are no part of it.
    const std::vector<int> back = WalkPath(Columns, Columns * Rows, start, start - Columns, OnEdge);
    EXPECT_EQ(back[1], start + 1);
    EXPECT_EQ(back.size(), 28u);
    // Where two tiles touch, the first in the order right, down, up, left is taken.
    const std::vector<int> fork =
        WalkPath(3, 9, 4, 3, [](int cell) { return cell == 5 || cell == 7 || cell == 8 || cell == 1; });
    EXPECT_THAT(fork, ElementsAre(4, 5, 8, 7));
}

TEST(BoardGameState, StepsWrapRoundTheLoopBothWays)
{
    EXPECT_EQ(NextIndex(27, 28, false), 0);
    EXPECT_EQ(NextIndex(0, 28, true), 27);
    EXPECT_EQ(NextIndex(5, 28, false), 6);
    EXPECT_EQ(NextIndex(5, 28, true), 4);
}

TEST(BoardGameState, LapBonusesComeAtEachTargetAndTheLastTargetRepeats)
{
    const std::vector<int> laps{3, 5};
    SerializableData data;
    std::vector<bool> bonuses;
    for (int pass = 0; pass < 13; ++pass)
    {
        ++data.lapCounter;
        bonuses.push_back(TakeLapBonus(data, laps));
    }
    EXPECT_THAT(bonuses,
                ElementsAre(false, false, true, false, false, false, false, true, false, false, false, false, true));
    EXPECT_EQ(data.lapIdx, 1);
    EXPECT_EQ(data.lapCounter, 0);
}

/// Writes what a move gives into the database, as the event's info, the currency helper and the runtime do.
class RecordingSink final : public IMoveSink
{
public:
    int tickets = 4;
    bool failScore = false;

    bool Pay() override
    {
        if (tickets < 2)
        {
            return false;
        }
        tickets -= 2;
        DataAccess::Instance()->GlobalValueSet("tickets", tickets);
        return true;
    }
    void Grant(const Game::CurrencyValue& value) override
    {
        DataAccess::Instance()->GlobalValueSet("gold", value.Value);
    }
    void QueueCollectionBox() override { DataAccess::Instance()->GlobalValueSet("box", 1); }
    void SaveBoard(const SerializableData& board) override
    {
        DataAccess::Instance()->GlobalValueSet("ms_data", board.ToJson());
    }
    void QueueScore(std::int64_t points) override
    {
        if (failScore)
        {
            throw std::runtime_error("killed while queueing the score");
        }
        DataAccess::Instance()->GlobalValueSet("score", points);
    }
};

TEST(BoardGameState, AMoveIsPaidAndSavedWithItsGrantAndScoreOrNotAtAll)
{
    Testing::TestDatabase database;
    MoveOutcome outcome;
    outcome.pay = true;
    outcome.grant = Game::CurrencyValue{Game::CurrencyType::Gold, 60};
    outcome.collectionBox = true;
    outcome.board.pos = 7;
    outcome.points = 70;
    const auto stored = [](const char* name) { return DataAccess::Instance()->GlobalValueIsExists(name); };

    // Broken off before its last write: nothing of the move reaches the database.
    RecordingSink broken;
    broken.failScore = true;
    EXPECT_THROW(CommitMove(outcome, broken), std::runtime_error);
    EXPECT_FALSE(stored("tickets") || stored("gold") || stored("box") || stored("ms_data") || stored("score"));

    RecordingSink sink;
    EXPECT_TRUE(CommitMove(outcome, sink));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<int>("tickets"), 2);
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<int>("gold"), 60);
    EXPECT_TRUE(stored("box"));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<int>("score"), 70);
    EXPECT_EQ(SerializableData::Restore(DataAccess::Instance()->GlobalValueGetAs<std::string>("ms_data"), 28, {}).pos,
              7);

    // A price that can no longer be paid writes nothing.
    sink.tickets = 1;
    outcome.board.pos = 9;
    EXPECT_FALSE(CommitMove(outcome, sink));
    EXPECT_EQ(SerializableData::Restore(DataAccess::Instance()->GlobalValueGetAs<std::string>("ms_data"), 28, {}).pos,
              7);
    // A free throw pays nothing and still saves.
    outcome.pay = false;
    EXPECT_TRUE(CommitMove(outcome, sink));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<int>("tickets"), 2);
    EXPECT_EQ(SerializableData::Restore(DataAccess::Instance()->GlobalValueGetAs<std::string>("ms_data"), 28, {}).pos,
              9);
}

TEST(BoardGameState, AThrowIsPaidWithTheBoardThatKeepsItsTotal)
{
    Testing::TestDatabase database;
    SerializableData thrown;
    thrown.pos = 4;
    thrown.throwTotal = 9;
    const auto board = [] {
        return SerializableData::Restore(DataAccess::Instance()->GlobalValueGetAs<std::string>("ms_data"), 28, {});
    };
    RecordingSink sink;
    EXPECT_TRUE(CommitThrow(true, thrown, sink));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<int>("tickets"), 2);
    EXPECT_EQ(board().pos, 4);
    EXPECT_EQ(board().throwTotal, 9);

    // No price to pay: nothing is written, the total neither.
    sink.tickets = 1;
    thrown.throwTotal = 5;
    EXPECT_FALSE(CommitThrow(true, thrown, sink));
    EXPECT_EQ(board().throwTotal, 9);

    // A total that no dice show is none.
    EXPECT_EQ(SerializableData::Restore(R"({"pos": 4, "throw": 13})", 28, {}).throwTotal, 0);
    EXPECT_EQ(SerializableData().ToJson().find("throw"), std::string::npos);
}

} // namespace
