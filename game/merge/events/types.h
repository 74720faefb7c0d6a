/*
 * Declares the one call that registers the merge events' types.
 */
#pragma once

namespace Game::MergeGames::MergeEvent1
{

void RegisterMergeEventTypes();

} // namespace Game::MergeGames::MergeEvent1
