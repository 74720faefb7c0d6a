#pragma once

#include "game/merge/common/model/lua_function_cache.h"

namespace Game::MergeGames::Common
{

class CellAbstract;
class IBaseDbAccess;
class IBoardItem;
class MergeGameSettingsAbstract;
class TaskCellAbstract;
class UiBoardTaskItemAbstract;

/// The calls that every board makes into its scene's script, one function each. A call that fails is logged, and
/// gives 0, false or nothing.
class LuaApiAbstract : public virtual Object
{
public:
    explicit LuaApiAbstract(LuaFunctionCache& luaFunctionCache) : luaFunctionCache(&luaFunctionCache) {}

    /// New settings, filled in by the script.
    std::shared_ptr<MergeGameSettingsAbstract> TryGetSettings(IBaseDbAccess& dbAccess);
    /// Holds null when the script answers nil.
    std::optional<std::shared_ptr<LuaTable>> TryGetLevel(int level);

    int GetItemSellPrice(const IBoardItem& item);
    int GetInventorySlotPrice(int capacity);
    std::int64_t GetCurrencyValue(const std::string& chain, int level);
    /// The keys in the order in which the box gives them out.
    std::optional<std::vector<std::string>> TryGetContainerItems(const std::string& chain, std::int64_t level);
    bool IsContainerWithLockedItems(const std::string& chain);

    /// The script calls `continueAction` when it is done.
    void OnLevelTaskCompleted(int curLevel, int completedTasksCount, const UiBoardTaskItemAbstract& item,
                              const Callback<void()>& continueAction);
    void CheckTutorial();
    bool TryShowTutorial();
    void BalanceChanged();

    void OnDragBegin(const CellAbstract& cell);
    void OnMergeItems(const IBoardItem& itemOnCursor, const CellAbstract& cell);
    void OnMergeAnimCompleted(const CellAbstract& cell);
    void OnEmitterClick(const IBoardItem& item);
    void OnCellDoubleClick(const CellAbstract& cell);
    /// For drops as well as taps.
    void OnTaskCompleteByClick(const TaskCellAbstract& taskCell);
    void OnSellItem(const CellAbstract& cell);

    /// The key of an item to offer for a video; empty for none.
    std::string GetAdsBubbleItem();
    void AdsBubbleItemRemoved();
    bool CanOpenBubbleByAds(std::int64_t removeBubblePrice);
    void OpenBubbleByAds();

protected:
    /// Null when the board cannot be built; the set-up then stops.
    virtual std::shared_ptr<MergeGameSettingsAbstract> CreateSettings(IBaseDbAccess& dbAccess) = 0;

    Ref<LuaFunctionCache> luaFunctionCache;
};

} // namespace Game::MergeGames::Common
