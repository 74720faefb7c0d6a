#pragma once

#include "game/merge/common/scene/board_scene.h"

#include <memory>
#include <string>

namespace OrvelEngine
{
class LocaleGroup;
}

namespace Game::MergeGames::Common
{

class BaseChainInfo;
class BoardSale;
class ItemsAnimator;
class LuaApiAbstract;

/// What the player has picked on the board, and what the info panel says about it: the selected cell under its frame,
/// the item that the panel shows (the selected one, the carried one or none), and the panel's title and description
/// by that item's state and chain. The scene owns one and keeps the names that the parts and scripts call:
/// `SelectCell`, `SelectedCell`, `UpdateCellInfo` and `SkipSelectedCell`.
class BoardSelection
{
public:
    /// What the info panel says.
    struct Texts
    {
        std::string title;
        std::string description;
    };

    /// What a board adds to the selection.
    class Hooks
    {
    public:
        /// Shows the info item, which may be null, in the info panel. Not called for an item of an unknown chain.
        virtual void ShowCellInfo() = 0;
        /// The description of a usable item of an ordinary chain. `nextName` is empty at the top level.
        virtual std::string DescribePlainItem(const UiBoardItemAbstract& item, const std::string& nextName) const = 0;

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        /// A change of the selection forgets the last sale, and the panel offers to undo it while it is kept.
        BoardSale& sale;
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
