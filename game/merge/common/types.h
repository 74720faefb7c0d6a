/*
 * Declares the one call that registers the merge games' shared types.
 */
#pragma once

namespace Game::MergeGames::Common
{

void RegisterMergeCommonTypes();

} // namespace Game::MergeGames::Common
