#pragma once

#include "engine/core/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::MergeGames::Common
{

/// The box that covers a cell, written as "A3.1.2a": the item under it, its level and its look.
struct BlockerInfo
{
    /// A merge next to a blocker of this level removes it. A higher one opens when the player reaches that level.
    static constexpr int OpenedByMerge = 1;

    int Level = OpenedByMerge;
    std::string ItemKey;
    /// The box's number, then for a level above 1 the style of the number on it.
    std::string ViewKey;

    /// An empty text is valid, and leaves `info` empty. A failure is logged.
    static bool TryCreate(std::string_view text, std::optional<BlockerInfo>& info);

    std::string ToString() const;
    bool operator==(const BlockerInfo&) const = default;
};

/// By cell index; empty for a cell without a blocker.
using BlockerList = std::vector<std::optional<BlockerInfo>>;

} // namespace Game::MergeGames::Common
