#pragma once

#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_storage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BaseChainInfo;
class BoardSelection;
class ItemsAnimator;
class LuaApiAbstract;
class MergeGameSettingsAbstract;
class MergeItemsController;

/// The bubbles of a board: the two that a merge may bring (one opened for diamonds, one for a video), their time-outs,
/// and opening them. The scene owns one; its info panel asks for an opening through the scene's
/// `RemoveBubbleByDiamonds` and `RemoveBubbleByAds`, which make the board's `OpenBubble` and `OpenBubbleByVideo`
/// moves, and its `UpdateItem` passes each second on to `Tick`. A bubble that runs out under the finger ends the drag
/// first.
class BoardBubbles final : public IMergeBubbles
{
public:
    /// Something that takes a while and may fail, such as a payment.
    using PaidWork = Callback<void(Callback<void(bool success)> onComplete)>;

    /// What a board adds to the bubbles.
    class Hooks
    {
    public:
        /// Whether a merge that has raised `merged` brings a bubble to be opened for diamonds.
        virtual bool IsNeedShowBubbleOnMerge(const UiBoardItemAbstract& merged) = 0;
        virtual void OnDiamondBubbleCreated(const UiBoardItemAbstract& /*item*/) {}
        /// The bubble around the info panel's item has a second less to live.
        virtual void UpdateBubbleTime(const UiBoardItemAbstract& item) = 0;
        /// The diamonds that open the bubble around `item`.
        virtual int GetRemoveBubblePrice(const UiBoardItemAbstract& item) const = 0;
        /// The bubble around `item` has been bought for `price` diamonds, and is about to open.
        virtual void OnBubbleBought(const UiBoardItemAbstract& /*item*/, int /*price*/) {}

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        BoardStorage& storage;
        ICarriedItem& drag;
        const Ref<Helpers::ICurrencyHelper>& currency;
        ReadOnly<BaseBoardAbstract> board;
        const std::shared_ptr<ItemsAnimator>& animator;
        /// Finds the bubbles' cells and counts them down.
        const std::shared_ptr<MergeItemsController>& controller;
        const std::shared_ptr<LuaApiAbstract>& script;
        const std::shared_ptr<MergeGameSettingsAbstract>& settings;
        /// Gives the item that the info panel shows.
        const BoardSelection& selection;
    };

    explicit BoardBubbles(const Uses& uses) : uses(uses) {}

    /// For a merge that has just raised `target`: saves the bubbles that it brings, next to it.
    Spawned SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain) override;
    /// Shows the bubbles of a merge whose animation has ended, at once when it was `forced`.
    void Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads) override;

    /// Counts the bubble around `item` down to `now`, and lets it run out.
    void Tick(UiBoardItemAbstract& item, std::int64_t now);

    /// Whether the bubble around the item of `cell` can be opened now: for its diamonds, or for the video whose reward
    /// has just arrived for it.
    MoveCheck CheckOpen(const CellAbstract* cell, bool byVideo) const;
    /// Takes the diamonds and opens the bubble, for a move that `CheckOpen` allows.
    void OpenForDiamonds(CellAbstract& cell);
    /// Opens the bubble that a video has been watched for, for a move that `CheckOpen` allows, and tells the script.
    void OpenWatched(CellAbstract& cell);
    /// Shows `video` for the bubble of the info panel's item, which is kept from expiring meanwhile. When the reward
    /// arrives, `onReward` gets the cell that then holds the item, and may open its bubble by a move until it returns.
    /// Nothing is shown unless there is a bubble to open.
    void Watch(const PaidWork& video, Callback<void(const CellAbstract& cell)> onReward);
    /// Keeps `item` from expiring while `work` runs.
    void RunWithItemPaused(UiBoardItemAbstract& item, const PaidWork& work, Callback<void()> onSuccess);

private:
    CellAbstract* SpawnDiamondBubble(const CellAbstract& target);
    CellAbstract* SpawnAdsBubble(const CellAbstract& target, const BaseChainInfo& chain);
    void Enclose(CellAbstract& cell, BubbleType type);
    void Expire(UiBoardItemAbstract& expired);
    CellAbstract* FindBubbleCell(const UiBoardItemAbstract* item) const;
    void Remove(CellAbstract& cell);

    Uses uses;
    /// The item whose video has just given its reward, while the move that opens it may be made.
    const UiBoardItemAbstract* rewarded = nullptr;
};

} // namespace Game::MergeGames::Common
