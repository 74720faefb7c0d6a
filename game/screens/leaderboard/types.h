#pragma once

namespace Game::Windows
{

/// The stars leaderboard's window, its rows and the records they show.
void RegisterLeaderboardWindowTypes();

} // namespace Game::Windows
