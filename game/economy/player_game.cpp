#include "game/economy/player_game.h"

#include "engine/core/container.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/economy/constants.h"
#include "game/economy/currency_handlers.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace Game
{

void IPlayerGame::Describe(Type<IPlayerGame>& type)
{
    type.Base<IPlayer>()
        .Property("Level", &IPlayerGame::Level, &IPlayerGame::SetLevel)
        .Property("EnergyHandler", &IPlayerGame::EnergyHandler)
        .Property("EventEnergyHandler", &IPlayerGame::EventEnergyHandler)
        .Property("OnLevelChanged", &IPlayerGame::OnLevelChanged);
}

void LeaderboardPlayerAttributes::MapJson(JsonMapper& json)
{
    json.Member("l", Level, JsonWrite::Always);
}

void PlayerGame::Describe(Type<PlayerGame>& type)
{
    type.Base<IPlayerGame>().Constructor<>().Method("Initialize", &PlayerGame::Initialize, {false});
}

PlayerGame::PlayerGame()
    : energyHandler(std::make_shared<Game::EnergyHandler>()),
      eventEnergyHandler(std::make_shared<Game::EventEnergyHandler>())
{
}

void PlayerGame::Initialize(bool)
{
    defaultName = LocaleManager::Instance()->GetString("preload", "DEFAULT_PLAYER_NAME");

    std::vector<Currencies::CurrencyInfo> infos;
    for (const auto& [type, info] : Constants::Currency())
    {
        infos.push_back(info);
    }
    PlayerAbstract::Initialize(infos);

    SetCustomCurrencyHandler(CurrencyType::Energy, energyHandler);
    SetCustomCurrencyHandler(CurrencyType::EventEnergy, eventEnergyHandler);
    SetCustomCurrencyHandler(CurrencyType::Stars, std::make_shared<StarsHandler>());
    level = ReadLevel();
    // A script call that fails inside an action undoes a level that it raised in the database alone; the level kept
    // here would be played, and stored with the next one.
    DataRequesterLocal::ReadBackOnRollback(this, &PlayerGame::ReadBackLevel);
}

int PlayerGame::ReadLevel()
{
    const int stored = DataAccess::Instance()->GlobalValueGetAs(Constants::PlayerLevelDbKeyName, FirstLevel);
    // A level past the content's last is kept: the main screen shows the end of the game until content with that
    // level arrives. Content of fewer levels, or a balance script that cannot be read, must not cost the player the
    // levels played. Levels start at the first, so a smaller one holds no progress: it is played as the first, and the
    // save keeps it until that level is completed.
    if (stored < FirstLevel)
    {
        EngineLog.ErrorFormat("PlayerGame: The stored level {0} is below {1}, and level {1} is played instead", stored,
                              FirstLevel);
        return FirstLevel;
    }
    return stored;
}

void PlayerGame::ReadBackLevel()
{
    const int stored = ReadLevel();
    if (stored != level)
    {
        level = stored;
        OnLevelChanged.InvokeGuarded(level);
        // Replaces the post of the undone level, which would otherwise go out at the next commit.
        PostLevel();
    }
}

std::string PlayerGame::PlayerNameKeyName() const
{
    return Constants::PlayerNameDbKeyName;
}

void PlayerGame::SetLevel(int newLevel)
{
    if (newLevel == level)
    {
        return;
    }
    level = newLevel;
    DataAccess::Instance()->GlobalValueSet(Constants::PlayerLevelDbKeyName, level);
    OnLevelChanged.InvokeGuarded(level);
    PostLevel();
}

void PlayerGame::PostLevel()
{
    // The leaderboard's queue is written at once: it hears of the level once the save holds it.
    leaderboardPost.Run([posted = level] {
        if (auto* leaderboard = Container::TryGet<Services::ILeaderboardService>())
        {
            leaderboard->SchedulePostAttributes(ToJsonText(LeaderboardPlayerAttributes{posted}));
        }
    });
}

} // namespace Game
