#pragma once

#include "game/merge/common/scene/lua_api_abstract.h"

namespace Game::MergeGames::Common
{
class BaseBoardAbstract;
class ItemsPropertiesStorageAbstract;
class UiBoardItemAbstract;
} // namespace Game::MergeGames::Common

namespace Game::MergeGames::MergeEvent1
{

class IMergeEventResourceManager;
class UiBoardItem;

/// The calls that only the merge-event boards make into their scripts.
class LuaApi final : public Common::LuaApiAbstract
{
public:
    /// Without `resm` no settings are made, so the board is not built.
    LuaApi(Common::LuaFunctionCache& luaFunctionCache, IMergeEventResourceManager* resm);

    /// In event energy.
    int GetDropPrice(const UiBoardItem& emitterItem);
    /// The items that a locked emitter gets for a video; 0 when none is offered.
    int GetUnlockEmitterItemCountByAds(const UiBoardItem& emitterItem);
    /// In diamonds, for the rest of the charge.
    int GetUnlockEmitterPrice(const UiBoardItem& emitterItem);
    bool IsNeedShowBubbleOnMerge(const Common::UiBoardItemAbstract& item,
                                 const Common::ItemsPropertiesStorageAbstract& propertiesStorage,
                                 const Common::BaseBoardAbstract& board);
    /// In diamonds.
    int GetRemoveBubblePrice(const Common::IBoardItem& item);

private:
    std::shared_ptr<Common::MergeGameSettingsAbstract> CreateSettings(Common::IBaseDbAccess& dbAccess) override;

    Ref<IMergeEventResourceManager> resm;
};

} // namespace Game::MergeGames::MergeEvent1
