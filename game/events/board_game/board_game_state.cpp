/*
 * Keeps the dice board's saved state usable, works out the order in which the token visits the
 * tiles, and writes throws and moves through a sink. Restore brings what was stored into range,
 * after which NextIndex gives the following position and TakeLapBonus advances the lap fields.
 * CommitThrow saves a board before the token walks and CommitMove saves the outcome afterwards;
 * each does all its writing inside one transaction scope.
 */
#include "game/events/board_game/board_game_state.h"

#include "engine/persistence/transaction_scope.h"
#include "platform/core/console.h"
#include "platform/json/json_mapper.h"

#include <algorithm>

namespace Game::GameEvents::BoardGame
{

void SerializableData::MapJson(Platform::JsonMapper& json)
{
    json.Member("pos", pos)
        .Member("boost", boost)
        .Member("freeroll", freeroll)
        .Member("lapIdx", lapIdx)
        .Member("lapCounter", lapCounter)
        .Member("throw", throwTotal, Platform::JsonWrite::UnlessDefault);
}

std::string SerializableData::ToJson() const
{
    return Platform::ToJsonText(*this);
}

void SerializableData::WriteText(std::string& text) const
{
    Platform::WriteJsonText(*this, text);
}

SerializableData SerializableData::Restore(const std::optional<std::string>& stored, int pathLength,
                                           const std::vector<int>& laps)
{
    SerializableData data;
    if (stored && !stored->empty())
    {
        auto parsed = Platform::FromJsonText<SerializableData>(*stored);
        if (parsed)
        {
            data = *parsed;
        }
        else
        {
            Platform::Console::Warning(std::string("The stored board \"") + Key +
                                       "\" does not parse: " + parsed.Error());
        }
    }
    // The range checks run on the defaults too, and -1 passes as the state before the first move.
    // With 20 tiles, 19 is kept, while 20 and -2 both become 0.
    if (data.pos >= pathLength || data.pos < -1)
    {
        data.pos = 0;
    }
    if (data.throwTotal < 0 || data.throwTotal > MaxThrowTotal)
    {
        data.throwTotal = 0;
    }
    data.lapIdx = std::max(data.lapIdx, 0);
    data.lapCounter = std::max(data.lapCounter, 0);
    const int targets = static_cast<int>(laps.size());
    if (targets > 0 && data.lapIdx >= targets)
    {
        // With targets {3, 5}, a stored index of 4 and count of 9 become 1 and 4, so loading alone
        // never makes the last bonus due.
        data.lapIdx = targets - 1;
        if (data.lapCounter >= laps.back())
        {
            data.lapCounter = laps.back() - 1;
        }
    }
    else if (targets > 0)
    {
        // A count past its target is the one bonus that the target itself makes due. A damaged save's count at the top
        // of the range would wrap round below zero at the next pass of the start, which is undefined.
        data.lapCounter = std::min(data.lapCounter, laps[static_cast<std::size_t>(data.lapIdx)]);
    }
    return data;
}

std::vector<int> WalkPath(int columns, int cells, int start, int previous, const std::function<bool(int)>& hasTile)
{
    std::vector<int> path{start};
    if (columns < 1)
    {
        return path;
    }
    // Rounds up so that a part-filled last row counts: 10 cells in 4 columns make 3 rows, and next
    // >= cells below then rejects the two places without a cell.
    const int rows = (cells + columns - 1) / columns;
    int current = start;
    const int steps[4][2] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
    // Bounding the walk by the number of cells ends it even when the tiles form a dead end or a
    // loop that misses the start.
    for (int iteration = 0; iteration < cells; ++iteration)
    {
        const int column = current % columns;
        const int row = current / columns;
        for (const auto& step : steps)
        {
            const int nextColumn = column + step[0];
            const int nextRow = row + step[1];
            const int next = nextRow * columns + nextColumn;
            if (nextColumn < 0 || nextColumn >= columns || nextRow < 0 || nextRow >= rows || next == previous ||
                next >= cells)
            {
                continue;
            }
            if (next == start)
            {
                // Leaves only the direction loop. current and previous stay as they are, so the
                // remaining iterations meet the start again and add nothing.
                break;
            }
            if (hasTile(next))
            {
                path.push_back(next);
                previous = current;
                current = next;
                break;
            }
        }
    }
    return path;
}

// The -1 before the first move works here too: forwards it gives 0, backwards the last tile.
int NextIndex(int index, int count, bool backwards)
{
    if (count < 1)
    {
        return 0;
    }
    if (backwards)
    {
        return index <= 0 ? count - 1 : index - 1;
    }
    return index >= count - 1 ? 0 : index + 1;
}

bool TakeLapBonus(SerializableData& data, const std::vector<int>& laps)
{
    const int targets = static_cast<int>(laps.size());
    if (targets == 0 || data.lapIdx < 0 || data.lapIdx >= targets || data.lapCounter < laps[data.lapIdx])
    {
        return false;
    }
    // Passes beyond the target are dropped, not carried over. At the last target lapIdx stays put,
    // so that target repeats for later bonuses.
    data.lapCounter = 0;
    if (data.lapIdx + 1 < targets)
    {
        ++data.lapIdx;
    }
    return true;
}

bool CommitThrow(bool pay, const SerializableData& board, IMoveSink& sink)
{
    OrvelEngine::TransactionScope transaction;
    if (pay && !sink.Pay())
    {
        transaction.Rollback();
        return false;
    }
    sink.SaveBoard(board);
    return transaction.Commit();
}

bool CommitMove(const MoveOutcome& outcome, IMoveSink& sink)
{
    OrvelEngine::TransactionScope transaction;
    // The price is taken before the grant, so this move's own reward comes after the check on it.
    // A free throw skips Pay altogether.
    if (outcome.pay && !sink.Pay())
    {
        transaction.Rollback();
        return false;
    }
    if (outcome.grant)
    {
        sink.Grant(*outcome.grant);
    }
    if (outcome.collectionBox)
    {
        sink.QueueCollectionBox();
    }
    sink.SaveBoard(outcome.board);
    if (outcome.points)
    {
        sink.QueueScore(*outcome.points);
    }
    return transaction.Commit();
}

} // namespace Game::GameEvents::BoardGame
