#pragma once

#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_storage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BaseChainInfo;
class BoardDrag;
class BoardSelection;
class ItemsAnimator;
class LuaApiAbstract;
class MergeGameSettingsAbstract;
class MergeItemsController;

/// The bubbles of a board: the two that a merge may bring (one opened for diamonds, one for a video), their time-outs,
/// and opening them. The scene owns one; its info panel asks for an opening through the scene's
/// `RemoveBubbleByDiamonds` and `RemoveBubbleByAds`, and its `UpdateItem` passes each second on to `Tick`. A bubble
/// that runs out under the finger ends the drag first.
class BoardBubbles
{
public:
    /// Something that takes a while and may fail, such as a payment.
    using PaidWork = Callback<void(Callback<void(bool success)> onComplete)>;

    /// The cells that a merge has filled with bubbles. They stay busy and hidden until `Reveal`.
    struct Spawned
    {
        CellAbstract* diamond = nullptr;
        CellAbstract* ads = nullptr;
    };

    /// What a board adds to the bubbles.
    class Hooks
    {
    public:
        /// Whether a merge that has raised `merged` brings a bubble to be opened for diamonds.
        virtual bool IsNeedShowBubbleOnMerge(const UiBoardItemAbstract& merged) = 0;
        virtual void OnDiamondBubbleCreated(const UiBoardItemAbstract& /*item*/) {}
        /// The bubble around the info panel's item has a second less to live.
        virtual void UpdateBubbleTime(const UiBoardItemAbstract& item) = 0;

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        BoardStorage& storage;
        BoardDrag& drag;
        const std::shared_ptr<BaseBoardAbstract>& board;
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
    Spawned SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain);
    /// Shows the bubbles of a merge whose animation has ended, at once when it was `forced`.
    void Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads);

    /// Counts the bubble around `item` down to `now`, and lets it run out.
    void Tick(UiBoardItemAbstract& item, std::int64_t now);

    /// Opens the bubble of the info panel's item once `work` has succeeded, then calls `onSuccess`. Nothing is paid
    /// unless there is a bubble to open.
    void Open(const PaidWork& work, Callback<void()> onSuccess);
    /// Keeps `item` from expiring while `work` runs.
    void RunWithItemPaused(UiBoardItemAbstract& item, const PaidWork& work, Callback<void()> onSuccess);

private:
    CellAbstract* SpawnDiamondBubble(const CellAbstract& target);
    CellAbstract* SpawnAdsBubble(const CellAbstract& target, const BaseChainInfo& chain);
    void Enclose(CellAbstract& cell, BubbleType type);
    void Expire(UiBoardItemAbstract& expired);
    CellAbstract* FindBubbleCell(const UiBoardItemAbstract* item) const;
    bool Remove(UiBoardItemAbstract& item);

    Uses uses;
};

} // namespace Game::MergeGames::Common
