#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace Game::MergeGames::Common
{

/// The kind of bubble that can enclose a freshly made item. The numbers are stored.
enum class BubbleType
{
    None = 0,
    UnlockByDiamonds = 1,
    UnlockByAds = 2,
};

/// Where the player has seen an item. These are flags, and the numbers are stored.
enum class ItemVisibility
{
    Board = 1,
    TaskBoard = 2,
};

/// An item as far as its key tells: a chain and a level.
class IBoardItem : public virtual Object
{
public:
    static void Describe(Platform::Type<IBoardItem>& type);

    /// The chain's name.
    virtual const std::string& Type() const = 0;
    virtual int Level() const = 0;
};

} // namespace Game::MergeGames::Common
