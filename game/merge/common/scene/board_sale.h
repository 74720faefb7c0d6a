#pragma once

#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_storage.h"

#include <memory>
#include <optional>
#include <string>

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::MergeGames::Common
{

class ItemsAnimator;
class PairHintController;

/// Sells the selected item for gold, and takes the last sale back while its cell is still free. The scene owns one
/// and keeps the names that scripts and the info panel call: `OnClickSellItem`, `OnClickUndoButton`, `HasUndoData`.
class BoardSale final : public ISaleRecord
{
public:
    /// What a board adds to the sale.
    class Hooks
    {
    public:
        virtual int GetItemSellPrice(const UiBoardItemAbstract& item) = 0;
        /// The item has been sold and its cell saved as empty.
        virtual void OnSellItem(CellAbstract& cell) = 0;

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        BoardStorage& storage;
        const std::shared_ptr<ItemsAnimator>& animator;
        const std::shared_ptr<PairHintController>& hint;
        const Ref<Helpers::ICurrencyHelper>& currency;
    };

    explicit BoardSale(const Uses& uses) : uses(uses) {}

    void Sell();
    void Undo();
    bool HasUndoData() const override { return undo.has_value(); }
    /// Forgets the last sale.
    void Forget() override { undo.reset(); }

private:
    struct UndoRecord
    {
        Ref<CellAbstract> cell;
        std::string itemKey;
        std::string itemData;
        int price = 0;
    };

    Uses uses;
    std::optional<UndoRecord> undo;
};

} // namespace Game::MergeGames::Common
