/*
 * Puts the board's questions about prices, unlocks and bubbles to named script functions, and
 * builds the settings that the board runs on.
 */
#include "game/merge/events/lua_api.h"

#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/events/board.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "game/merge/events/merge_event_settings.h"

namespace Game::MergeGames::MergeEvent1
{

LuaApi::LuaApi(Common::LuaFunctionCache& luaFunctionCache, IMergeEventResourceManager* resm)
    : LuaApiAbstract(luaFunctionCache), resm(resm)
{
}

int LuaApi::GetDropPrice(const UiBoardItem& emitterItem)
{
    // A call without a result counts as 0, which DropFromEmitter refuses as a price.
    return static_cast<int>(luaFunctionCache->Call<std::int64_t>("extern_GetDropPrice", emitterItem.Key()).value_or(0));
}

int LuaApi::GetUnlockEmitterItemCountByAds(const UiBoardItem& emitterItem)
{
    return luaFunctionCache->CallForInt("extern_GetUnlockEmitterItemCountByAds", emitterItem.Key());
}

int LuaApi::GetUnlockEmitterPrice(const UiBoardItem& emitterItem)
{
    const Emitter* emitter = emitterItem.GetEmitter();
    // The remaining seconds go to the script, so the price can follow the charge. An item without
    // an emitter is priced for 0 seconds.
    const std::int64_t remaining = emitter ? emitter->GetRemainningTime() : 0;
    return luaFunctionCache->CallForInt("extern_GetEmitterUnlockPrice", emitterItem.Key(), remaining);
}

bool LuaApi::IsNeedShowBubbleOnMerge(const Common::UiBoardItemAbstract& item,
                                     const Common::ItemsPropertiesStorageAbstract& propertiesStorage,
                                     const Common::BaseBoardAbstract& board)
{
    // The script gets the item, how many of it the board counts, and a flag that is true while the
    // storage does not yet list it as visible.
    return luaFunctionCache->CallForFlag("extern_IsNeedShowBubbleOnMerge", &item, board.GetItemsCount(item),
                                         !propertiesStorage.IsItemVisibleOnBoard(&item));
}

int LuaApi::GetRemoveBubblePrice(const Common::IBoardItem& item)
{
    return luaFunctionCache->CallForInt("extern_GetRemoveBubblePrice", item.Type(), item.Level());
}

std::shared_ptr<Common::MergeGameSettingsAbstract> LuaApi::CreateSettings(Common::IBaseDbAccess& dbAccess)
{
    if (!resm)
    {
        return nullptr;
    }
    // The cast is to a reference, so database access of another type throws std::bad_cast rather
    // than giving null.
    return std::make_shared<MergeEventSettings>(dynamic_cast<IDbAccess&>(dbAccess), resm.Get());
}

} // namespace Game::MergeGames::MergeEvent1
