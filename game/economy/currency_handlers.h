#pragma once

#include "engine/economy/energy_handler.h"
#include "game/economy/currency.h"

#include <optional>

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
    ~StarsHandler() override;

    void Initialize(GetMethod, SetMethod) override {}
    bool IsModificationForbidden(std::int64_t modifier) const override;
    void CurrencyChanged(std::int64_t value) override;

private:
    void PostPendingTotal();

    /// The latest total, while the commit that stores it is still to come.
    std::optional<std::int64_t> pendingTotal;
};

} // namespace Game
