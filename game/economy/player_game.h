#pragma once

#include "engine/economy/energy_handler.h"
#include "engine/economy/player.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency.h"

namespace Game
{

/// The game's one player: `Container::Get<IPlayerGame>()`. Pay and reward through `Helpers::ICurrencyHelper`.
class IPlayerGame : public virtual IPlayer
{
public:
    OrvelEvent<int> OnLevelChanged;

    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    /// Never null.
    virtual Currencies::IEnergyHandler* EnergyHandler() const = 0;
    virtual Currencies::IEnergyHandler* EventEnergyHandler() const = 0;

    static void Describe(Type<IPlayerGame>& type);
};

/// What the leaderboards show beside the player's name.
struct LeaderboardPlayerAttributes
{
    int Level = 0;

    void MapJson(JsonMapper& json);
};

class PlayerGame final : public PlayerAbstract, public IPlayerGame
{
public:
    /// The level of a new game, and of a save that stores none.
    static constexpr int FirstLevel = 1;

    PlayerGame();

    /// Needs the database, the strings, the configuration script, the timers and the player id holder.
    void Initialize(bool newUserInit);

    std::string PlayerNameKeyName() const override;
    const std::string& DefaultName() const override { return defaultName; }
    int Level() const override { return level; }
    void SetLevel(int newLevel) override;
    Currencies::IEnergyHandler* EnergyHandler() const override { return energyHandler.get(); }
    Currencies::IEnergyHandler* EventEnergyHandler() const override { return eventEnergyHandler.get(); }

    static void Describe(Type<PlayerGame>& type);

private:
    /// The stored level, or the first when none or a smaller one is stored.
    static int ReadLevel();
    /// Brings the level back to the stored one after a rollback, and tells of it as of a change.
    void ReadBackLevel();
    /// Queues the level for the leaderboards once the save holds it.
    void PostLevel();

    std::string defaultName;
    int level = FirstLevel;
    std::shared_ptr<Currencies::IEnergyHandler> energyHandler;
    std::shared_ptr<Currencies::IEnergyHandler> eventEnergyHandler;
    OrvelEngine::AfterCommit leaderboardPost;
};

} // namespace Game
