#pragma once

#include "engine/core/logger.h"
#include "game/merge/common/views/cells.h"

#include <string>

namespace Game::MergeGames::Common
{

class BaseChainInfo;

/// What the scene of a board lends to every part that works on the board: the selection and the info panel, the
/// task marks, the hint and the sounds. Each part is handed it at construction, with the few objects it works on, and
/// sees nothing else of the scene.
class IBoardScene
{
public:
    static constexpr float BoardItemClickSoundVolume = 0.5f;
    static constexpr float CreateTaskItemSoundVolume = 1;
    static constexpr float EmitterLockedSoundVolume = 1;
    static constexpr float EmitterUnlockSoundVolume = 0.5f;
    static constexpr float LevelCompletedSoundVolume = 1;
    static constexpr float MergeItemsSoundVolume = 1;
    static constexpr float RemoveBubbleSoundVolume = 1;
    static constexpr float RemoveItemSoundVolume = 1;
    static constexpr float SpawnBubbleSoundVolume = 1;
    static constexpr float SpawnItemSoundVolumeMin = 0.7f;
    static constexpr float SpawnItemSoundVolumeMax = 1;
    static constexpr float TaskCompletedSoundVolume = 1;

    /// How a new item travels to its cell.
    enum class SpawnPath
    {
        Arc,
        Bounce,
    };

    /// Owns what a part runs later, so that a callback goes with the board.
    virtual const Object* CallbackOwner() const = 0;
    virtual ConsoleLogger Logger() const = 0;
    /// Whether the player can act on the board now: a window may have taken the focus while a finger was down.
    virtual bool AcceptsInput() const = 0;

    /// Whether an item is being dragged.
    virtual bool HasItemOnCursor() const = 0;
    /// Whether the game can show a rewarded video, so that a window may offer one.
    virtual bool OffersRewardedVideo() const = 0;
    virtual CellAbstract* SelectedCell() const = 0;
    /// A change of the selection drops the undo record.
    virtual void SelectCell(CellAbstract* cell, bool animated) = 0;
    /// Shows `item`, which may be null, in the info panel.
    virtual void UpdateCellInfo(UiBoardItemAbstract* item) = 0;
    virtual void SkipSelectedCell() = 0;
    /// Drops the undo record, if there is one, together with the panel that offers it.
    virtual void SkipUndoCellInternal() = 0;

    /// Marks the items that a task wants and the tasks that can be completed, and lets the script check its tutorials.
    virtual void MarkTaskItems() = 0;
    /// The same at the end of an animation that was not cut short.
    virtual void MarkTaskItemsUnlessForced(bool forced) = 0;
    virtual void TryStartHintController() = 0;
    /// For an item just put into `target`: saves it, marks it as seen, and flies it in from `source` with a sound.
    virtual void SpawnItem(CellAbstract& target, const RectTransform& source, SpawnPath path) = 0;

    virtual void PlaySound(const std::string& sndName, float volume) const = 0;
    /// Null, after an error line, for an unknown chain.
    virtual const BaseChainInfo* ChainOf(const IBoardItem& item) const = 0;

protected:
    ~IBoardScene() = default;
};

} // namespace Game::MergeGames::Common
