#pragma once

#include "engine/economy/energy_handler.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency.h"

namespace Game
{

/// The energy of the main board. The configuration script gives its capacity and fill time.
class EnergyHandler final : public Currencies::EnergyHandlerAbstract
{
public:
    int GetEnergyFillTime() const override;

private:
    std::string EnergyTimerName() const override { return "EnergyTimerEvent"; }
    std::string InfEnergyTimerName() const override { return "InfEnergyTimerEvent"; }
    Currencies::CurrencyId EnergyType() const override { return CurrencyType::Energy; }
    int GetEnergyCap() const override;
};

/// The energy of the event boards.
class EventEnergyHandler final : public Currencies::EnergyHandlerAbstract
{
public:
    int GetEnergyFillTime() const override;

private:
    std::string EnergyTimerName() const override { return "EventEnergyTimerEvent"; }
    std::string InfEnergyTimerName() const override { return "EventInfEnergyTimerEvent"; }
    Currencies::CurrencyId EnergyType() const override { return CurrencyType::EventEnergy; }
    int GetEnergyCap() const override;
};

/// Stars only grow, and each new total goes to the stars leaderboard when there is one, once the save holds it.
class StarsHandler final : public Currencies::ICurrencyHandler
{
public:
    void Initialize(GetMethod, SetMethod) override {}
    bool IsModificationForbidden(std::int64_t modifier) const override;
    void CurrencyChanged(std::int64_t value) override;

private:
    OrvelEngine::AfterCommit leaderboardPost;
};

} // namespace Game
