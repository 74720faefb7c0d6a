#pragma once

#include "engine/core/vocabulary.h"
#include "game/economy/currency.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class JsonMapper;
}

namespace Game::GameEvents::BoardGame
{

/// The dice board's state between moves, kept as JSON under "ms_data" in the event's custom content.
struct SerializableData
{
    static constexpr const char* Key = "ms_data";

    /// An index into the path; -1 before the first move.
    int pos = -1;
    bool boost = false;
    bool freeroll = false;
    /// The current lap target in the laps list, and the start-tile passes counted towards it.
    int lapIdx = 0;
    int lapCounter = 0;
    /// The total of a throw that was paid and has not yet been walked, from `pos`; 0 when none waits.
    int throwTotal = 0;
    static constexpr int MaxThrowTotal = 12;

    void MapJson(Platform::JsonMapper& json);
    std::string ToJson() const;
    /// The same text, written over `text`.
    void WriteText(std::string& text) const;

    /// The stored state made safe for a path of `pathLength` tiles and these lap targets: nothing stored, or text that
    /// does not parse (logged), gives the defaults; a position outside the path the start tile; a throw total beyond
    /// the dice none; a lap index below 0
    /// the first target, one past the list the last, and a counter already at the last target one pass short of it.
    static SerializableData Restore(const std::optional<std::string>& stored, int pathLength,
                                    const std::vector<int>& laps);
};

/// The tiles of the board in walking order, as cell indexes of a grid of `columns` filled row by row from the top:
/// from the start cell away from `previous`, each step to the first neighbouring tile (right, down, up, left) that is
/// not the cell just left, until the walk comes back next to the start.
std::vector<int> WalkPath(int columns, int cells, int start, int previous, const std::function<bool(int)>& hasTile);

/// The next path index, walking forwards or backwards round a loop of `count` tiles.
int NextIndex(int index, int count, bool backwards);

/// Counts a lap bonus when the passes reach the current target: the counter starts again and the next target, while
/// there is one, becomes current. False without targets.
bool TakeLapBonus(SerializableData& data, const std::vector<int>& laps);

/// Where the end of a move writes.
class IMoveSink
{
public:
    virtual ~IMoveSink() = default;
    /// Takes the throw's price; false, changing nothing, when it cannot be paid. `SaveBoard` follows.
    virtual bool Pay() = 0;
    virtual void Grant(const CurrencyValue& value) = 0;
    /// Adds the collection tile's loot box to the boxes waiting to be opened.
    virtual void QueueCollectionBox() = 0;
    /// Stores the board's JSON text under `SerializableData::Key`.
    virtual void SaveBoard(const SerializableData& board) = 0;
    /// Queues the move's points for the tournament.
    virtual void QueueScore(std::int64_t points) = 0;
};

/// What a finished move writes.
struct MoveOutcome
{
    /// The throw was not free.
    bool pay = false;
    std::optional<CurrencyValue> grant;
    /// The token stopped on a collection tile.
    bool collectionBox = false;
    SerializableData board;
    std::optional<std::int64_t> points;
};

/// Writes a throw in one transaction: its price, unless it is free, and the board that keeps its total. A price that
/// can no longer be paid writes nothing and gives false.
bool CommitThrow(bool pay, const SerializableData& board, IMoveSink& sink);

/// Writes a finished move in one transaction: the price, the tile's grant or box, the board and the queued points reach
/// the database together or not at all. A price that can no longer be paid writes nothing and gives false.
bool CommitMove(const MoveOutcome& outcome, IMoveSink& sink);

} // namespace Game::GameEvents::BoardGame
