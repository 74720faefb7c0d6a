#pragma once

#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/main/level/player_progress.h"
#include "game/merge/main/scene/analytics.h"
#include "game/merge/main/scene/board_emitters.h"
#include "game/merge/main/scene/board_inventory.h"

namespace Platform
{
class Text;
}

namespace OrvelEngine::UI
{
class OrvelTextButton;
}

namespace Game::UI
{
class CurrencyButton;
}

namespace Game::MergeGames::MergeGame
{

class Board;
class Emitter;
class IDbAccess;
class InventoryButton;
class LevelInfo;
class LuaApi;
class MergeGameSettings;
class TaskBoard;

/// The main game: one board that the player keeps, and level after level of tasks to serve from it. To the rules that
/// all boards share it adds the levels, the emitters, the stack of bought items and the inventory.
///
/// A level is paid for in the same transaction that raises the player's level and sets InitLevelFlag. Until then a
/// restart finds a level without open tasks, and offers the reward again.
class MergeGameScene final : public Common::MergeGameAbstract, private BoardEmitters::Host, private BoardInventory::Host
{
public:
    static void Describe(Type<MergeGameScene>& type);

    MergeGameScene();
    ~MergeGameScene() override;

    std::string GetLuaScriptPath() const override;
    Canvas* MainCanvas() const { return canvas; }
    /// The player's.
    int Level() const override;
    /// A completed level waits to be replaced by the next, which happens when the scene is activated.
    bool InitLevelFlag() const { return initLevelFlag; }
    /// The views that the level uses, in the level's order.
    std::vector<Emitter*> LevelEmitters() const { return emitters.Used(); }
    /// One for each slot; empty for a free one.
    const std::vector<std::string>& InventoryItemsKeys() const { return inventory.Keys(); }

protected:
    void _onActivate() override;

    Common::IBaseDbAccess* CreatDbAccess() override;
    std::shared_ptr<Common::LuaApiAbstract> CreateLuaApi(Common::LuaFunctionCache& functions) override;
    std::shared_ptr<Common::ItemsPropertiesStorageAbstract> CreateItemsPropertiesStorage() override;
    std::shared_ptr<Common::BaseBoardAbstract> CreateBoard() override;
    void OneTimeInit() override;
    Common::IMergeGameBaseResourceManager* GetResm() const override;
    std::string DatabaseSerializationKey() const override;
    std::string CurrencyItemSource() const override { return "merge_game_currency_item"; }

    void UpdateInternal() override;
    void OnBoardQuiet() override;

    void ShowCellInfo() override;
    int GetRemoveBubblePrice(const Common::UiBoardItemAbstract& item) const override;
    void UpdateBubbleTime(const Common::UiBoardItemAbstract& item) override;
    void OnBubbleBought(const Common::UiBoardItemAbstract& item, int price) override;
    void ShowWinItemInformation(const Common::IBoardItem& item) override;

    bool TryDropOutsideBoard(const Common::UiBoardItemAbstract& carried, Node& entered) override;
    void OnItemMerged(Common::UiBoardItemAbstract& merged, const Common::UiBoardItemAbstract& dragged) override;
    bool IsNeedShowBubbleOnMerge(const Common::UiBoardItemAbstract& merged) override;
    void OnDiamondBubbleCreated(const Common::UiBoardItemAbstract& item) override;
    void OnMergeAnimCompleted(Common::CellAbstract& cell) override;

    void OnTaskCompleted(Common::TaskCellAbstract& taskCell) override;
    void OnTaskCellHidden(bool forced) override;
    void OnTaskItemsMarked(const std::set<std::string>& openKeys) override;

    /// The emitters' drops, the stack and the inventory.
    Common::MoveCheck CheckOwnMove(const Common::BoardMove& move) const override;
    void MakeOwnMove(const Common::BoardMove& move) override;

private:
    // The base's parts, as the classes that this scene has made them.
    MergeGame::Board& MainBoard() const override;
    MergeGame::TaskBoard& Tasks() const override;
    MergeGameSettings& Settings() const override;
    IDbAccess& Storage() const override;
    LuaApi& Script() const override;

    void ShowWin1BtnWindow(std::string_view textId, Callback<void()> onClose = {}) override;

    // merge_game_levels.cpp
    /// Also restores the inventory and InitLevelFlag.
    std::optional<PlayerProgress> TryDeserialize();
    /// Writes nothing until a level is built.
    void Serialize(Common::SerializationType type) override;
    void SerializeJson() override { Serialize(Common::SerializationType::Json); }
    std::shared_ptr<const LevelInfo> TryGetLevelInfo(int level);
    /// Builds the player's level and saves it: fresh, or as `progress` left it. A failure changes nothing.
    bool InitLevel(const PlayerProgress* progress);
    void RestoreUnshownBoard(const LevelInfo& level);
    void RepairStoredItems();
    void UnlockBlockedCellsByLevel();
    void CheckLevelIsCompleted();
    void CompleteLevel(int level);

    /// Null on a full board.
    Common::CellAbstract* PickRandomFreeCell() const override;
    void OnClickItemsStack();
    /// Whether the top item of the stack can come onto the board now.
    Common::MoveCheck CheckTakeStacked() const;
    /// Puts the top item of the stack into a free cell, for a move that `CheckTakeStacked` allows.
    void TakeStacked();

    // merge_game_info_panel.cpp
    void SetUpInfoPanel();
    void OnClickRemoveBubble();
    void OnClickRemoveBubbleByAds();

    Ref<Canvas> canvas;
    Ref<Text> itemInfo;
    Ref<Text> itemDesc;
    /// Shown while the info panel has nothing to say. Optional.
    Ref<Node> nothingSelected;
    Ref<Button> btnItemInfo;
    Ref<OrvelEngine::UI::OrvelTextButton> btnUndoButton;
    Ref<OrvelEngine::UI::OrvelTextButton> btnRemoveBubbleAds;
    Ref<Game::UI::CurrencyButton> btnSellItem;
    Ref<Game::UI::CurrencyButton> btnRemoveBubble;
    Ref<Node> buttonsSection;
    std::vector<Ref<Node>> buttonSectionItems;
    Ref<InventoryButton> btnInventory;
    std::vector<Ref<Emitter>> emittersItems;

    Common::BoardInfoPanel panel{{itemInfo, itemDesc, nothingSelected, btnItemInfo, btnUndoButton, btnSellItem,
                                  btnRemoveBubbleAds, btnRemoveBubble, buttonsSection, buttonSectionItems}};
    std::optional<MergeGame::Analytics> analytics;
    BoardEmitters emitters{{*this, *this, Moves(), analytics, WindowsManager(), Player(), BoardHandle(),
                            BoardSettings(), levelInfo, emittersItems, canvas}};
    BoardInventory inventory{{*this, *this, Moves(), CellStorage(), btnInventory, WindowsManager(), BoardSettings(),
                              CurrencyHelper(), levelInfo}};

    /// Null until a level is built.
    std::shared_ptr<const LevelInfo> levelInfo;
    /// The last completed task's item, until the script has been told.
    Ref<Common::UiBoardTaskItemAbstract> taskForConversation;
    bool initLevelFlag = false;
    /// The completion window has been opened since the scene was activated.
    bool completionShown = false;
    // Requests for the next frame in which the scene has the focus.
    bool checkLevelComplete = false;
    bool tryUnlockItemsBlockers = false;
};

} // namespace Game::MergeGames::MergeGame
