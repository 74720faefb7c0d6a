/*
 * Turns calls from the main game into calls of named script functions through `luaFunctionCache`,
 * handing back a number or a flag where the game needs an answer. Emitter and drop positions count
 * from 0 in C++ and from 1 in scripts, so they are shifted here and callers pass the plain
 * objects.
 */
#include "game/merge/main/scene/lua_api.h"

#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/merge_game_settings.h"

namespace Game::MergeGames::MergeGame
{

void LuaApi::OnLevelInit(int level)
{
    luaFunctionCache->Call("extern_OnLevelInit", level);
}

int LuaApi::GetMaxEmittersCount()
{
    return luaFunctionCache->CallForInt("extern_GetMaxEmittersCount");
}

void LuaApi::OnStackClick(const std::string& itemKey)
{
    luaFunctionCache->Call("extern_OnStackClick", itemKey);
}

bool LuaApi::IsNeedShowBubbleOnMerge(int level, const Common::UiBoardItemAbstract& item,
                                     const Common::ItemsPropertiesStorageAbstract& propertiesStorage,
                                     const Common::BaseBoardAbstract& board)
{
    // The last argument is negated: the script is told that the item is not visible on the board.
    return luaFunctionCache->CallForFlag("extern_IsNeedShowBubbleOnMerge", level, &item, board.GetItemsCount(item),
                                         !propertiesStorage.IsItemVisibleOnBoard(&item));
}

int LuaApi::GetRemoveBubblePrice(int level, const Common::IBoardItem& item)
{
    return luaFunctionCache->CallForInt("extern_GetRemoveBubblePrice", level, item.Type(), item.Level());
}

int LuaApi::GetCurDropPrice(const Emitter& emitter, int level)
{
    // The first drop of the first emitter has indices 0 and 0 and reaches the script as 1 and 1.
    return luaFunctionCache->CallForInt("extern_GetDropPrice", level, emitter.Index() + 1, emitter.Drop() + 1);
}

int LuaApi::GetUnlockEmitterPrice(int level, const Emitter& emitter)
{
    // The time left is passed along, so the price can change between two calls for the same
    // emitter.
    return luaFunctionCache->CallForInt("extern_GetEmitterUnlockPrice", level, emitter.Index() + 1,
                                        emitter.GetRemainningTime());
}

int LuaApi::GetEmitterAdsItems(const Emitter& emitter)
{
    return luaFunctionCache->CallForInt("extern_GetEmitterAdsItems", &emitter);
}

void LuaApi::EmitterAdsShown()
{
    luaFunctionCache->Call("extern_EmitterAdsShown");
}

std::shared_ptr<Common::MergeGameSettingsAbstract> LuaApi::CreateSettings(Common::IBaseDbAccess& dbAccess)
{
    // A cast to a reference throws `std::bad_cast` when the access is of another kind, so no
    // settings are made over a wrong one.
    return std::make_shared<MergeGameSettings>(dynamic_cast<IDbAccess&>(dbAccess));
}

} // namespace Game::MergeGames::MergeGame
