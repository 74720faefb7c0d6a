#pragma once

#include "game/merge/common/views/cells.h"

#include <cstdint>
#include <string>

namespace Game::MergeGames::Common
{

class BaseChainInfo;
class MergeGameAbstract;

/// The bubbles of a board: the two that a merge may bring (one opened for diamonds, one for a video), their time-outs,
/// and opening them. The scene owns one; its info panel asks for an opening through the scene's
/// `RemoveBubbleByDiamonds` and `RemoveBubbleByAds`, and its `UpdateItem` passes each second on to `Tick`.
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

    explicit BoardBubbles(MergeGameAbstract& scene) : scene(scene) {}

    /// For a merge that has just raised `target`: saves the bubbles that it brings, next to it.
    Spawned SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain);
    /// Shows the bubbles of a merge whose animation has ended, at once when it was `forced`.
    void Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads);

    /// Counts the bubble around `item` down to `now`, and lets it run out.
    void Tick(UiBoardItemAbstract& item, std::int64_t now);

    /// Opens the bubble of the scene's `infoItem` once `work` has succeeded, then calls `onSuccess`. Nothing is paid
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

    MergeGameAbstract& scene;
};

} // namespace Game::MergeGames::Common
