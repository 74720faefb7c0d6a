/*
 * Turns typed calls from the board into calls of named script functions through
 * `luaFunctionCache`. Some methods ask the script for a value and convert the answer, others only
 * notify it and drop the result. The function names and the order of arguments are a contract with
 * the scripts, so a change on one side needs the same change on the other.
 */
#include "game/merge/common/scene/lua_api_abstract.h"

#include "engine/core/logger.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/views/cells.h"

namespace Game::MergeGames::Common
{

std::shared_ptr<MergeGameSettingsAbstract> LuaApiAbstract::TryGetSettings(IBaseDbAccess& dbAccess)
{
    auto settings = CreateSettings(dbAccess);
    // Without settings the script is not called. The caller gets the same object that the script
    // was given, or null if the call does not succeed.
    return settings && luaFunctionCache->Call("extern_FetchSettitngs", settings) ? settings : nullptr;
}

std::optional<std::shared_ptr<LuaTable>> LuaApiAbstract::TryGetLevel(int level)
{
    // The result can be missing in two ways, as an empty optional or as a null table, so check
    // both before use.
    return luaFunctionCache->Call<std::shared_ptr<LuaTable>>("extern_GetLevel", level);
}

int LuaApiAbstract::GetItemSellPrice(const IBoardItem& item)
{
    // The script gets the type and level and not the item, so other state of the item cannot reach
    // it through this call.
    return luaFunctionCache->CallForInt("extern_GetItemSellPrice", item.Type(), item.Level());
}

int LuaApiAbstract::GetInventorySlotPrice(int capacity)
{
    return luaFunctionCache->CallForInt("extern_GetInventorySlotPrice", capacity);
}

std::int64_t LuaApiAbstract::GetCurrencyValue(const std::string& chain, int level)
{
    return luaFunctionCache->CallForInt("extern_GetCurrencyValue", chain, level);
}

std::optional<std::vector<std::string>> LuaApiAbstract::TryGetContainerItems(const std::string& chain,
                                                                             std::int64_t level)
{
    const auto table = luaFunctionCache->Call<std::shared_ptr<LuaTable>>("extern_GetContainer", chain, level);
    // No result at all is passed on quietly; a result with a null table is logged as an error
    // below.
    if (!table)
    {
        return std::nullopt;
    }
    const ConsoleLogger logger(typeid(*this));
    if (!*table)
    {
        logger.ErrorFormat("{0}. Box items table is not found for item \"{1}{2}\"", "TryGetContainerItems", chain,
                           level);
        return std::nullopt;
    }
    // An empty table gives an empty list, which differs from `nullopt`.
    std::vector<std::string> items;
    for (const auto& [position, key] : (*table)->Entries())
    {
        // One bad entry rejects the whole list: a text at 1 and a number at 2 give `nullopt`, not
        // one item. Positions are only checked for their type, so a gap between them leaves no
        // hole, and the items keep the order in which `Entries` yields them.
        if (!position.IfInteger() || !key.IfText())
        {
            logger.Error("Function extern_GetContainer return incorrect table.");
            return std::nullopt;
        }
        items.push_back(*key.IfText());
    }
    return items;
}

bool LuaApiAbstract::IsContainerWithLockedItems(const std::string& chain)
{
    return luaFunctionCache->CallForFlag("extern_IsContainerWithLockedItems", chain);
}

// `continueAction` is handed over and not run here, so what it continues waits until the script
// calls it.
void LuaApiAbstract::OnLevelTaskCompleted(int curLevel, int completedTasksCount, const UiBoardTaskItemAbstract& item,
                                          const Callback<void()>& continueAction)
{
    luaFunctionCache->Call("extern_OnLevelTaskCompleted", curLevel, completedTasksCount, &item, continueAction);
}

void LuaApiAbstract::CheckTutorial()
{
    luaFunctionCache->Call("extern_CheckTutorial");
}

bool LuaApiAbstract::TryShowTutorial()
{
    return luaFunctionCache->CallForFlag("extern_TryShowTutorial");
}

void LuaApiAbstract::BalanceChanged()
{
    // The new balance is not passed along, so a script that needs it must get it by other means.
    luaFunctionCache->Call("extern_OnBalanceChanged");
}

void LuaApiAbstract::OnDragBegin(const CellAbstract& cell)
{
    luaFunctionCache->Call("extern_OnDragBeginCell", &cell);
}

void LuaApiAbstract::OnMergeItems(const IBoardItem& itemOnCursor, const CellAbstract& cell)
{
    luaFunctionCache->Call("extern_OnMergeItems", &itemOnCursor, &cell);
}

void LuaApiAbstract::OnMergeAnimCompleted(const CellAbstract& cell)
{
    luaFunctionCache->Call("extern_OnMergeAnimCompleted", &cell);
}

void LuaApiAbstract::OnEmitterClick(const IBoardItem& item)
{
    luaFunctionCache->Call("extern_OnEmitterClick", &item);
}

void LuaApiAbstract::OnCellDoubleClick(const CellAbstract& cell)
{
    luaFunctionCache->Call("extern_OnCellDoubleClick", &cell);
}

void LuaApiAbstract::OnTaskCompleteByClick(const TaskCellAbstract& taskCell)
{
    luaFunctionCache->Call("extern_OnTaskCompleteByClick", &taskCell);
}

void LuaApiAbstract::OnSellItem(const CellAbstract& cell)
{
    luaFunctionCache->Call("extern_OnSellItem", &cell);
}

std::string LuaApiAbstract::GetAdsBubbleItem()
{
    // A missing result becomes the default text, so the caller cannot tell the two apart.
    return luaFunctionCache->Call<std::string>("extern_GetAdsBubbleItem").value_or("");
}

void LuaApiAbstract::AdsBubbleItemRemoved()
{
    luaFunctionCache->Call("extern_AdsBubbleRemoved");
}

bool LuaApiAbstract::CanOpenBubbleByAds(std::int64_t removeBubblePrice)
{
    return luaFunctionCache->CallForFlag("extern_CanOpenBubbleByAds", removeBubblePrice);
}

void LuaApiAbstract::OpenBubbleByAds()
{
    // Neither a bubble nor a price is passed, so the script has to know which one is meant.
    luaFunctionCache->Call("extern_OpenBubbleByAds");
}

} // namespace Game::MergeGames::Common
