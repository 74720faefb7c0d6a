#pragma once

#include "platform/core/object.h"

#include <vector>

namespace Game::MergeGames::Common
{

class CellAbstract;

/// A board as its storage writes it: its cells. The storage declares it, so that it needs nothing of the boards.
class IBoardCells
{
public:
    virtual ~IBoardCells() = default;
    virtual const std::vector<Ref<CellAbstract>>& Cells() const = 0;
};

} // namespace Game::MergeGames::Common
