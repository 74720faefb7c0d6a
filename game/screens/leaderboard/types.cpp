/*
 * Tells the type system how to read a leaderboard record and makes the record, the window, its row
 * and its list known to it. Describe binds text names to members, and
 * RegisterLeaderboardWindowTypes does the registering.
 */
#include "game/screens/leaderboard/types.h"

#include "game/screens/leaderboard/stars_leaderboard_item.h"
#include "game/screens/leaderboard/win_stars_leaderboard.h"
#include "platform/types/type.h"

namespace OrvelEngine::Services::Leaderboard::Models
{

static void Describe(Type<LeaderboardRecord>& type)
{
    using Record = LeaderboardRecord;
    // The strings are the names the fields are known by outside C++, so renaming a member leaves
    // them as they are.
    type.Field("Position", &Record::Position)
        .Field("PlayerId", &Record::PlayerId)
        .Field("Name", &Record::Name)
        .Field("Score", &Record::Score)
        .Field("IsPlayer", &Record::IsPlayer)
        .Field("Attributes", &Record::Attributes);
}

} // namespace OrvelEngine::Services::Leaderboard::Models

namespace Game::Windows
{

void RegisterLeaderboardWindowTypes()
{
    RegisterType<Services::Leaderboard::Models::LeaderboardRecord>();
    RegisterType<WinStarsLeaderboard>();
    RegisterType<UI::StarsLeadboard::StarsLeaderboardItem>();
    RegisterType<UI::StarsLeadboard::StarsLeadboardScrollView>();
}

} // namespace Game::Windows
