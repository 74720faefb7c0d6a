#include "game/screens/options/types.h"

#include "game/online/progress_asset_metadata.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "game/screens/cloud/win_save_load_progress.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "game/screens/leaderboard/win_stars_leaderboard.h"
#include "game/screens/options/win_options.h"
#include "game/screens/options/win_player_name.h"
#include "game/screens/options/win_rate_us.h"
#include "platform/types/type.h"

namespace OrvelEngine::Services::Leaderboard::Models
{

static void Describe(Type<LeaderboardRecord>& type)
{
    using Record = LeaderboardRecord;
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

void RegisterOptionsWindowTypes()
{
    RegisterType<WinOptions>();
    RegisterType<WinPlayerName>();
    RegisterType<WinRateUs>();
    RegisterType<WinSaveLoadProgress>();
    RegisterType<WinLocalSignIn>();
    RegisterType<WinSyncProgress>();
    RegisterType<Common::SavedProgress>();
    RegisterType<Cloud::Models::ProgressAssetMetadata>();
    RegisterType<Services::Leaderboard::Models::LeaderboardRecord>();
    RegisterType<WinStarsLeaderboard>();
    RegisterType<UI::StarsLeadboard::StarsLeaderboardItem>();
    RegisterType<UI::StarsLeadboard::StarsLeadboardScrollView>();
}

} // namespace Game::Windows
