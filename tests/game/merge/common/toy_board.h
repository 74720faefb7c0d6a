#pragma once

// The least that makes a board out of the framework, and a fixture that plays it. See tests/packs/merge_board.

#include "game/economy/currency_helper.h"
#include "game/merge/common/model/base_resource_manager.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "tests/support/scene_test.h"

#include <gmock/gmock.h>

#include <map>

namespace Testing::Merge
{

using namespace Game;
using namespace Game::MergeGames;
using namespace Game::MergeGames::Common;

/// Keys by cell index, each with a sign for its state: "ab1", locked "*ab1", in a bubble "(ab1)", blocked "#".
using Picture = std::map<int, std::string>;

class ToyResources final : public MergeGameBaseResourceManager
{
public:
    ToyResources(IBaseDbAccess* dbAccess, std::string_view script);

private:
    std::string CreateBlockerResKey(int boxNumber) const override;
    std::string CreateBlockerLevelResKey(int level, std::string_view numberStyle) const override;
};

class Wallet final : public Helpers::ICurrencyHelper
{
public:
    void Pay(CurrencyType currency, int value, Callback<void(bool)> resultAction, bool,
             const std::string& source) override
    {
        resultAction(ModifyCurrency(currency, -value, source));
    }
    bool ModifyCurrency(CurrencyType currency, std::int64_t value, const std::string& source) override;
    bool WithdrawCurrency(const Game::Types::Reward&, const std::string&) override { return false; }
    bool IsEnough(const Game::Types::Reward& price) const override;
    void Reward(const Game::Types::Reward&, Callback<void()>) override {}
    void Reward(const Game::Types::IRewardItem&, const std::string&) override {}

    std::map<CurrencyType, std::int64_t> balance;
};

class ToyTaskBoard final : public TaskBoardAbstract
{
public:
    static void Describe(Type<ToyTaskBoard>& type);

    void Fill(const std::vector<std::string>& keys, MergeGameAbstract& scene, const MergeGameSettingsAbstract& with);

private:
    Vector2 GetLayoutSize() const override { return Container().Size(); }
};

class ToyBoardScene final : public MergeGameAbstract
{
public:
    static void Describe(Type<ToyBoardScene>& type);
    static inline bool settingsAreValid = true;

    using MergeGameAbstract::BoardSettings;
    using MergeGameAbstract::ExecuteCloudSync;
    using MergeGameAbstract::ItemsProperties;
    using MergeGameAbstract::MarkTaskItems;
    using MergeGameAbstract::RemoveBubbleByAds;
    using MergeGameAbstract::RemoveBubbleByDiamonds;
    using MergeGameAbstract::ScriptApi;

    std::string GetLuaScriptPath() const override;
    BoardSelection::Texts GetInfoTexts() const { return Selection().InfoTexts(*Locale()); }
    bool IsInfoItemSellable() const { return Selection().InfoItemSellable(); }

    bool bubbleOnMerge = false;
    /// The diamonds that open any bubble.
    int bubblePrice = 3;
    /// Answers a drop on the shelf.
    std::function<bool()> shelf;
    std::vector<std::string> completedTasks;
    bool panelShowsTaskItem = false;

private:
    IBaseDbAccess* CreatDbAccess() override;
    std::shared_ptr<LuaApiAbstract> CreateLuaApi(LuaFunctionCache& functions) override;
    std::shared_ptr<ItemsPropertiesStorageAbstract> CreateItemsPropertiesStorage() override;
    std::shared_ptr<BaseBoardAbstract> CreateBoard() override;
    void OneTimeInit() override;
    IMergeGameBaseResourceManager* GetResm() const override;

    std::string CurrencyItemSource() const override { return "toy"; }
    void UpdateInternal() override { ScriptApi().TryShowTutorial(); }
    void ShowCellInfo() override { panelShowsTaskItem = InfoItem() && InfoItem()->TaskMark(); }
    void UpdateBubbleTime(const UiBoardItemAbstract&) override {}
    void ShowWinItemInformation(const IBoardItem&) override {}
    bool TryDropOutsideBoard(const UiBoardItemAbstract&, Node& entered) override
    {
        return entered.Name() == "Shelf" && shelf();
    }
    bool IsNeedShowBubbleOnMerge(const UiBoardItemAbstract&) override { return bubbleOnMerge; }
    int GetRemoveBubblePrice(const UiBoardItemAbstract&) const override { return bubblePrice; }
    void OnTaskCompleted(TaskCellAbstract& taskCell) override { completedTasks.push_back(taskCell.BoardItem().Key()); }
    void OnTaskCellHidden(bool) override {}
};

/// The board has 5 columns and 4 rows:
///
///      0  1  2  3  4       The blocker of cell 2 opens by a merge,
///      5  6  7  8  9       that of cell 8 at level 3.
///     10 11 12 13 14
///     15 16 17 18 19
class ToyBoardTest : public SceneTest
{
protected:
    ToyBoardTest() : ToyBoardTest(nullptr) {}
    /// With the board's storage on a database of the test's choosing; without one, on the game's.
    explicit ToyBoardTest(std::shared_ptr<MergeGame::DbAccess> storage);

    /// Stores the items, and enters the scene with them and with these tasks. A bubble runs out in a minute.
    void Open(const Picture& items = {}, const std::vector<std::string>& tasks = {});

    BaseBoardAbstract& Board() const { return *scene->Board(); }
    CellAbstract& Cell(int index) const { return *Board().Item(index); }
    UiBoardItemAbstract& Item(int index) const { return Cell(index).BoardItem(); }
    TaskCellAbstract& Task(int position) const { return *scene->TaskBoard()->Tasks().at(position); }
    const Node& NodeNamed(std::string_view name) const { return *scene->GetNode().FindDescendant(name); }

    Picture Shown() const;
    Picture Stored() const;
    /// Lets the animations end. The board must then show these items, have saved them, and have no busy cell.
    void ExpectBoard(const Picture& items);
    void Settle();

    static void Click(const Node& node);
    void Click(int cell) const { Click(Cell(cell).GetNode()); }
    /// Presses on the cell and drags to the node, without letting go.
    void Carry(int cell, const Node& to, int finger = 0) const;
    static void Release(int finger = 0);
    void Drop(int cell, const Node& on) const;
    void Drop(int cell, int on) const { Drop(cell, Cell(on).GetNode()); }

    std::shared_ptr<MergeGame::DbAccess> db;
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    Ref<ToyResources> resources;
    Ref<ToyBoardScene> scene;
};

} // namespace Testing::Merge
