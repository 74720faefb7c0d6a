#pragma once

#include "engine/economy/currencies.h"
#include "engine/persistence/timers/scheduled_timer.h"

#include <memory>
#include <optional>

namespace OrvelEngine::Currencies
{

/// A currency that refills by one unit a period up to a capacity, and that can be made free for a while.
class IEnergyHandler : public ICurrencyHandler
{
public:
    OrvelEvent<int> OnEnergyCapChanged;
    /// The remaining time when a timer starts, ticks or is extended; nothing when the refill stops.
    OrvelEvent<std::optional<TimeSpan>> OnEnergyTimerChanged;
    /// The seconds just added, or 0 when infinite energy ends.
    OrvelEvent<int> OnInfiniteEnergyChanged;

    virtual int Energy() const = 0;
    virtual int EnergyCap() const = 0;
    virtual bool InfiniteEnergy() const = 0;
    /// Counts down to the next unit. Both timers are null until the handler is attached to a player.
    virtual IScheduledTimer* EnergyTimer() const = 0;
    virtual IScheduledTimer* InfEnergyTimer() const = 0;
    /// The seconds that one unit takes.
    virtual int GetEnergyFillTime() const = 0;

    /// Starts infinite energy, or moves its end.
    virtual void AddInfiniteEnergyTime(int seconds) = 0;
    /// Reads the capacity again.
    virtual void UpdateEnergyCap() = 0;
    /// Reads the fill time again. With `applyImmediately` the running period's end moves by the difference.
    virtual void UpdateEnergyFillTime(bool applyImmediately) = 0;

    static void Describe(Type<IEnergyHandler>& type);
};

/// Runs on two stored timers, so the time that passes while the game is closed is settled at the next start.
class EnergyHandlerAbstract : public IEnergyHandler
{
public:
    void Initialize(GetMethod getValue, SetMethod setValue) override;
    bool IsModificationForbidden(std::int64_t modifier) const override;
    void CurrencyChanged(std::int64_t value) override;

    int Energy() const override;
    int EnergyCap() const override { return energyCap; }
    bool InfiniteEnergy() const override { return infEnergyTimer && infEnergyTimer->IsActive(); }
    IScheduledTimer* EnergyTimer() const override { return energyTimer.get(); }
    IScheduledTimer* InfEnergyTimer() const override { return infEnergyTimer.get(); }

    void AddInfiniteEnergyTime(int seconds) override;
    void UpdateEnergyCap() override;
    void UpdateEnergyFillTime(bool applyImmediately) override;

protected:
    /// Each name serves both the timer and its finish handler.
    virtual std::string EnergyTimerName() const = 0;
    virtual std::string InfEnergyTimerName() const = 0;
    virtual CurrencyId EnergyType() const = 0;
    virtual int GetEnergyCap() const = 0;

    virtual void EnergyTimerFinished(int callNumber);
    virtual void InfEnergyTimerFinished(int callNumber);

private:
    void SettleTimeAway();
    /// Pays the whole periods of the refill since infinite energy ran out.
    void PayPeriodsSinceInfiniteEnergyEnded();
    void StartRefillIfShort();
    /// True when the refill was due further away than a period, and now starts a period afresh.
    bool RestartIfClockWentBack();
    /// Tells those who show the energy what a rollback has put back, which the timers take in silence.
    void ReadBack();

    GetMethod getMethod;
    SetMethod setMethod;
    int energyCap = 0;
    /// Whether infinite energy ran when it was last told of.
    bool infiniteTold = false;
    std::shared_ptr<IScheduledTimer> energyTimer;
    std::shared_ptr<IScheduledTimer> infEnergyTimer;
};

} // namespace OrvelEngine::Currencies
