#pragma once

#include "game/merge/common/scene/board_sale.h"
#include "game/merge/common/scene/board_scene.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class LocaleGroup;
}

namespace Game::MergeGames::Common
{

class BaseChainInfo;
class BoardInfoPanel;
class ItemsAnimator;
class LuaApiAbstract;

/// What the player has picked on the board, and what the info panel says about it: the selected cell under its frame,
/// the item that the panel shows (the selected one, the carried one or none), and the panel's buttons, title and
/// description by that item's state and chain, by one rule for every board. The scene owns one and keeps the names
/// that the parts, the subclasses and scripts call: `SelectCell`, `SelectedCell`, `UpdateCellInfo`,
/// `SkipSelectedCell` and `ShowInfoPanel`.
class BoardSelection
{
public:
    /// What the info panel says.
    struct Texts
    {
        std::string title;
        std::string description;
    };

    /// What the two buttons that open things offer for the info item: a video, and diamonds at a price, under a
    /// caption of the board's own when one is given.
    struct UnlockOffer
    {
        bool byVideo = false;
        bool forDiamonds = false;
        int price = 0;
        std::optional<std::string> caption;
    };

    /// What a board adds to the selection.
    class Hooks
    {
    public:
        /// Shows the info item, which may be null, in the info panel. Not called for an item of an unknown chain.
        virtual void ShowCellInfo() = 0;
        /// The diamonds that open the bubble of `item`.
        virtual int GetRemoveBubblePrice(const UiBoardItemAbstract& item) const = 0;
        /// What the panel offers to open for `item`, which is in no bubble. Nothing here.
        virtual UnlockOffer OfferUnlock(const UiBoardItemAbstract& /*item*/) const { return {}; }
        /// Whether the board lets `item` be sold, beyond the rule of every board. Yes here.
        virtual bool AllowsSale(const UiBoardItemAbstract& /*item*/) const { return true; }
        /// The description of a usable item of an ordinary chain. `nextName` is empty at the top level. Here it says
        /// what the item merges into (`DescribeMerge`).
        virtual std::string DescribePlainItem(const UiBoardItemAbstract& item, const std::string& nextName,
                                              const OrvelEngine::LocaleGroup& texts) const;

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        /// A change of the selection forgets the last sale, and the panel offers to undo it while it is kept.
        BoardSale& sale;
        /// The price that the panel offers a sale at.
        BoardSale::Hooks& prices;
        /// The frame over the selected cell.
        const Ref<RectTransform>& frame;
        const std::shared_ptr<ItemsAnimator>& animator;
        /// Counts the currency that an item is worth.
        const std::shared_ptr<LuaApiAbstract>& script;
    };

    explicit BoardSelection(const Uses& uses) : uses(uses) {}

    CellAbstract* Selected() const { return selected.Get(); }
    /// The item that the info panel shows; null while it shows none.
    UiBoardItemAbstract* InfoItem() const { return infoItem.Get(); }

    /// Selects `cell`, or nothing for null, under the frame.
    void Select(CellAbstract* cell, bool animated);
    /// Shows `item`, which may be null or hidden, in the info panel.
    void ShowInfo(UiBoardItemAbstract* item);
    /// What the panel says about the info item, in the words of `texts`.
    Texts InfoTexts(const OrvelEngine::LocaleGroup& texts) const;
    /// Whether `item` is a usable item of an ordinary chain that the board lets go: what a sale may take.
    bool IsForSale(const UiBoardItemAbstract& item) const;
    /// Whether the info item is for sale, and no sale waits to be undone.
    bool InfoItemSellable() const;
    /// Fills `panel` for the info item: its buttons, the sale's price, the texts in the words of `texts`, and what
    /// opens a bubble (diamonds at `GetRemoveBubblePrice`, or a video by its kind and the script) with the time left
    /// to it. An item in no bubble offers what `OfferUnlock` says. The video button shows only while the scene offers
    /// rewarded videos.
    void ShowPanel(BoardInfoPanel& panel, const OrvelEngine::LocaleGroup& texts);

    /// "ITEM_DESC_MERGE" with the next level's name, or "ITEM_DESC_MAX_LEVEL" at the top.
    static std::string DescribeMerge(const std::string& nextName, const OrvelEngine::LocaleGroup& texts);

private:
    std::string Title(const UiBoardItemAbstract& item, const BaseChainInfo& chain,
                      const OrvelEngine::LocaleGroup& texts) const;
    std::string Description(const UiBoardItemAbstract& item, const BaseChainInfo& chain,
                            const OrvelEngine::LocaleGroup& texts) const;

    Uses uses;
    Ref<CellAbstract> selected;
    Ref<UiBoardItemAbstract> infoItem;
};

} // namespace Game::MergeGames::Common
