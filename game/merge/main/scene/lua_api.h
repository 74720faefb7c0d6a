#pragma once

#include "game/merge/common/scene/lua_api_abstract.h"

namespace Game::MergeGames::Common
{
class BaseBoardAbstract;
class ItemsPropertiesStorageAbstract;
class UiBoardItemAbstract;
} // namespace Game::MergeGames::Common

namespace Game::MergeGames::MergeGame
{

class Emitter;

/// The calls that only the main game makes into its script. Scripts count emitters and drops from 1.
class LuaApi final : public Common::LuaApiAbstract
{
public:
    using LuaApiAbstract::LuaApiAbstract;

    void OnLevelInit(int level);
    int GetMaxEmittersCount();
    void OnStackClick(const std::string& itemKey);

    bool IsNeedShowBubbleOnMerge(int level, const Common::UiBoardItemAbstract& item,
                                 const Common::ItemsPropertiesStorageAbstract& propertiesStorage,
                                 const Common::BaseBoardAbstract& board);
    /// In diamonds.
    int GetRemoveBubblePrice(int level, const Common::IBoardItem& item);

    /// In energy.
    int GetCurDropPrice(const Emitter& emitter, int level);
    /// In diamonds.
    int GetUnlockEmitterPrice(int level, const Emitter& emitter);
    /// The charges that a video gives; below 1 when none is offered.
    int GetEmitterAdsItems(const Emitter& emitter);
    void EmitterAdsShown();

private:
    std::shared_ptr<Common::MergeGameSettingsAbstract> CreateSettings(Common::IBaseDbAccess& dbAccess) override;
};

} // namespace Game::MergeGames::MergeGame
