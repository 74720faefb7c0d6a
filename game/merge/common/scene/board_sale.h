#pragma once

#include "game/merge/common/views/cells.h"

#include <optional>
#include <string>

namespace Game::MergeGames::Common
{

class MergeGameAbstract;

/// Sells the selected item for gold, and takes the last sale back while its cell is still free. The scene owns one
/// and keeps the names that scripts and the info panel call: `OnClickSellItem`, `OnClickUndoButton`, `HasUndoData`.
class BoardSale
{
public:
    explicit BoardSale(MergeGameAbstract& scene) : scene(scene) {}

    void Sell();
    void Undo();
    bool HasUndoData() const { return undo.has_value(); }
    /// Forgets the last sale.
    void Forget() { undo.reset(); }

private:
    struct UndoRecord
    {
        Ref<CellAbstract> cell;
        std::string itemKey;
        std::string itemData;
        int price = 0;
    };

    MergeGameAbstract& scene;
    std::optional<UndoRecord> undo;
};

} // namespace Game::MergeGames::Common
