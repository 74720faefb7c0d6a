/*
 * Builds a level from its Lua table, and gives either a complete LevelInfo or null. The outer
 * TryCreate checks the reward and takes chains and board size from the settings; the inner one
 * reads the map, tasks, emitters and start items. Item keys go through BoardItem::TryCreate, so
 * one unknown chain or level rejects the whole level. The readers fill the new object directly,
 * and a half-filled one is dropped on failure.
 */
#include "game/merge/main/level/level_info.h"

#include "engine/core/logger.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

using Common::ChainsInfoMap;
using Common::DataMapper;

const ConsoleLogger Logger("LevelInfo");

std::optional<std::string> TextOf(const Table& table, const char* key, bool required = false)
{
    return LuaScriptHelper::TryGetTableValue<std::string>(table, key, required);
}

// A missing table and a null one both come out as null, so callers need a single check.
std::shared_ptr<Table> TableOf(const Table& table, const char* key, bool required = false)
{
    return LuaScriptHelper::TryGetTableValue<std::shared_ptr<Table>>(table, key, required).value_or(nullptr);
}

/// False at the first key that makes no item.
bool ReadItems(std::string_view keys, const ChainsInfoMap& chains, BoardItems& items)
{
    for (const std::string& key : DataMapper::SplitString(keys, ' '))
    {
        std::optional<BoardItem> item = BoardItem::TryCreate(key, chains);
        if (!item)
        {
            return false;
        }
        items.push_back(std::move(*item));
    }
    return true;
}

/// An emitter's table, checked for its shape but not yet for its keys.
struct EmitterRow
{
    // Kept as text, since turning it into items needs the chains, which ReadEmitterRow does not
    // have.
    std::string dropList;
    EmitterConfig config;
};

std::optional<EmitterRow> ReadEmitterRow(const Value& emitter)
{
    // The cast gives null both for a value that is no object and for an object that is no table.
    const auto* table = dynamic_cast<const Table*>(emitter.IfObject());
    if (!table)
    {
        return std::nullopt;
    }

    EmitterRow row;
    // These follow the drop list, which is at position 1.
    const std::array numbers{&row.config.MinItems, &row.config.MaxItems, &row.config.ItemCoolDown};
    // Entries are placed by key, so their order does not matter. Position 4 goes to numbers[2],
    // the cooldown; position 5 is out of range and rejects the row. A number that is left out
    // stays 0.
    for (const auto& [key, value] : table->Entries())
    {
        // A key that is no integer becomes 0, which matches neither branch below and so rejects
        // the row.
        const std::int64_t position = key.IfInteger() ? *key.IfInteger() : 0;
        if (position == 1 && value.IfText())
        {
            row.dropList = *value.IfText();
        }
        else if (position >= 2 && position - 2 < std::ssize(numbers) && value.IfInteger())
        {
            *numbers[static_cast<std::size_t>(position - 2)] = static_cast<int>(*value.IfInteger());
        }
        else
        {
            return std::nullopt;
        }
    }
    // The drop list is the one entry that a row must have.
    return row.dropList.empty() ? std::nullopt : std::optional(row);
}

} // namespace

std::shared_ptr<LevelInfo> LevelInfo::TryCreate(int level, const Table* table,
                                                const Common::MergeGameSettingsAbstract& settings,
                                                const std::string& rewardSource)
{
    if (!table)
    {
        Logger.Error("TryCreate. Table for level info is null");
        return nullptr;
    }
    const std::shared_ptr<Table> rewardTable = TableOf(*table, "Reward");
    if (!rewardTable)
    {
        Logger.Error("TryCreate. Table Reward not found");
        return nullptr;
    }
    auto reward = std::make_shared<Types::Reward>(*rewardTable, rewardSource);
    // A level must give something, so an empty reward is refused like a missing one.
    if (reward->IsEmpty())
    {
        Logger.Error("TryCreate. Reward is empty");
        return nullptr;
    }

    auto info = TryCreate(level, *table, settings.ChainsInfo(), settings.BoardSize(), std::move(reward));
    if (!info)
    {
        Logger.Error("TryCreate. Can't create level info");
    }
    return info;
}

std::shared_ptr<LevelInfo> LevelInfo::TryCreate(int level, const Table& table, const ChainsInfoMap& chains,
                                                Vector2Int boardSize, std::shared_ptr<Types::Reward> reward)
{
    std::shared_ptr<LevelInfo> info(new LevelInfo());
    // Set before the readers run, because ReadEmitters puts the number in its error message.
    info->number = level;
    info->size = boardSize;
    info->reward = std::move(reward);
    // The map is optional and is only split here; its cells are not checked against the chains.
    if (const auto cells = TextOf(table, "Map"))
    {
        info->map = DataMapper::SplitString(*cells, ',');
    }

    // The first reader that fails stops the rest. A missing ItemsAtStart is read as empty text, as
    // a level may start without items.
    const bool valid = info->ReadTasks(table, chains) && info->ReadEmitters(table, chains) &&
                       ReadItems(TextOf(table, "ItemsAtStart").value_or(""), chains, info->itemsAtStart);
    return valid ? info : nullptr;
}

// At least one task is needed, so a list that yields no items fails as well.
bool LevelInfo::ReadTasks(const Table& table, const ChainsInfoMap& chains)
{
    return ReadItems(TextOf(table, "Tasks", true).value_or(""), chains, tasks) && !tasks.empty();
}

bool LevelInfo::ReadEmitters(const Table& table, const ChainsInfoMap& chains)
{
    const std::shared_ptr<Table> rows = TableOf(table, "Emitters", true);
    if (!rows)
    {
        return false;
    }

    // A badly shaped row does not end the loop: the later rows are still read, so their unknown
    // keys show up too. A bad key ends it at once. Both make the level fail.
    bool wellFormed = true;
    for (const auto& [position, emitter] : rows->Entries())
    {
        std::optional<EmitterRow> row = ReadEmitterRow(emitter);
        if (!row)
        {
            wellFormed = false;
            continue;
        }
        if (!ReadItems(row->dropList, chains, row->config.Items))
        {
            return false;
        }
        emitters.push_back(std::move(row->config));
    }

    // Reached only when the keys of all well-shaped rows were good, so the message is about the
    // table's shape or its number of rows.
    if (!wellFormed || emitters.empty() || std::ssize(emitters) > MaxEmitters)
    {
        Logger.ErrorFormat("{0}. Incorrect Emitters table. Level #{1}", "TryCreate", number);
        return false;
    }
    return true;
}

} // namespace Game::MergeGames::MergeGame
