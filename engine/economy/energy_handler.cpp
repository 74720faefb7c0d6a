#include "engine/economy/energy_handler.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/economy/popup_rewards_handler.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace OrvelEngine::Currencies
{

namespace
{

int ClampToInt(std::int64_t number)
{
    return static_cast<int>(std::clamp<std::int64_t>(number, 0, std::numeric_limits<int>::max()));
}

} // namespace

void IEnergyHandler::Describe(Type<IEnergyHandler>& type)
{
    type.Property("Energy", &IEnergyHandler::Energy)
        .Property("EnergyCap", &IEnergyHandler::EnergyCap)
        .Property("InfiniteEnergy", &IEnergyHandler::InfiniteEnergy)
        .Property("EnergyTimer", &IEnergyHandler::EnergyTimer)
        .Property("InfEnergyTimer", &IEnergyHandler::InfEnergyTimer)
        .Property("OnEnergyCapChanged", &IEnergyHandler::OnEnergyCapChanged)
        .Property("OnEnergyTimerChanged", &IEnergyHandler::OnEnergyTimerChanged)
        .Property("OnInfiniteEnergyChanged", &IEnergyHandler::OnInfiniteEnergyChanged)
        .Method("GetEnergyFillTime", &IEnergyHandler::GetEnergyFillTime)
        .Method("AddInfiniteEnergyTime", &IEnergyHandler::AddInfiniteEnergyTime)
        .Method("UpdateEnergyCap", &IEnergyHandler::UpdateEnergyCap)
        .Method("UpdateEnergyFillTime", &IEnergyHandler::UpdateEnergyFillTime, {false});
}

void EnergyHandlerAbstract::Initialize(GetMethod getValue, SetMethod setValue)
{
    getMethod = std::move(getValue);
    setMethod = std::move(setValue);
    energyCap = GetEnergyCap();

    HandlersHolder& handlers = *HandlersHolder::Instance();
    handlers.AddHandler(EnergyTimerName(), {this, &EnergyHandlerAbstract::EnergyTimerFinished});
    handlers.AddHandler(InfEnergyTimerName(), {this, &EnergyHandlerAbstract::InfEnergyTimerFinished});

    // The missed finishes are forgotten only together with the energy that they pay.
    const TransactionScope transaction;
    const Ref<ITimersScheduler> scheduler = Container::Get<ITimersScheduler>();
    energyTimer = scheduler->GetOrCreateTimer(EnergyTimerName(), EnergyTimerName(), 0, true);
    infEnergyTimer = scheduler->GetOrCreateTimer(InfEnergyTimerName(), InfEnergyTimerName(), 0, false);
    SettleTimeAway();
    infiniteTold = InfiniteEnergy();
    // Registered after the scheduler's read-back, so the timers hold what was stored when it runs.
    DataRequesterLocal::ReadBackOnRollback(this, &EnergyHandlerAbstract::ReadBack);
    if (const Ref<IAppMain> app = Container::TryGet<IAppMain>())
    {
        // Leaving as well as returning: a clock set back while the game was in front would otherwise hold the next
        // unit back for the whole time away.
        app->OnApplicationPauseEvent.AddListener(this, [this](bool) {
            if (RestartIfClockWentBack())
            {
                OnEnergyTimerChanged.InvokeGuarded(energyTimer->GetTimeRemains());
            }
        });
    }
}

void EnergyHandlerAbstract::SettleTimeAway()
{
    if (InfiniteEnergy())
    {
        energyTimer->Stop();
        return;
    }

    if (infEnergyTimer->GetAndResetHandlerCallsCount(InfEnergyTimerName()) > 0)
    {
        PayPeriodsSinceInfiniteEnergyEnded();
    }

    if (!energyTimer->IsActive())
    {
        StartRefillIfShort();
        return;
    }
    if (const int missed = energyTimer->GetAndResetHandlerCallsCount(EnergyTimerName()); missed > 0)
    {
        EnergyTimerFinished(missed);
    }
    if (Energy() >= energyCap)
    {
        energyTimer->Stop();
    }
    RestartIfClockWentBack();
}

void EnergyHandlerAbstract::PayPeriodsSinceInfiniteEnergyEnded()
{
    // The period is 0 when the refill has never run.
    if (energyTimer->TotalSeconds() < 1)
    {
        return;
    }
    // A clock set back before the end has no time since it to pay for.
    const std::int64_t ticksSinceEnd = std::max<std::int64_t>(-infEnergyTimer->GetTimeRemains().Ticks(), 0);
    if (const int periods = ClampToInt(ticksSinceEnd / energyTimer->TotalTime().Ticks()); periods > 0)
    {
        EnergyTimerFinished(periods);
    }
}

bool EnergyHandlerAbstract::RestartIfClockWentBack()
{
    // Only a clock set back since the period began puts its end further away than a period.
    if (!energyTimer->IsActive() || energyTimer->GetTimeRemains() <= energyTimer->TotalTime())
    {
        return false;
    }
    // The next unit is due within a period, not as much later as the clock went back.
    const TransactionScope transaction;
    energyTimer->Stop();
    energyTimer->Start(GetEnergyFillTime());
    return true;
}

void EnergyHandlerAbstract::ReadBack()
{
    // An undone grant of infinite energy, or an undone start or stop of the refill, leaves nothing else to tell the
    // counter: the balance may be the same, and the refill's start or stop is not heard again.
    if (const bool infinite = InfiniteEnergy(); infinite != infiniteTold)
    {
        infiniteTold = infinite;
        OnInfiniteEnergyChanged.InvokeGuarded(
            infinite ? ClampToInt(static_cast<std::int64_t>(infEnergyTimer->GetTimeRemains().TotalSeconds())) : 0);
    }
    const IScheduledTimer& shown = InfiniteEnergy() ? *infEnergyTimer : *energyTimer;
    OnEnergyTimerChanged.InvokeGuarded(shown.IsActive() ? std::optional(shown.GetTimeRemains()) : std::nullopt);
}

void EnergyHandlerAbstract::StartRefillIfShort()
{
    if (Energy() < energyCap && !energyTimer->IsActive())
    {
        energyTimer->Start(GetEnergyFillTime());
    }
}

int EnergyHandlerAbstract::Energy() const
{
    return ClampToInt(getMethod(EnergyType()));
}

bool EnergyHandlerAbstract::IsModificationForbidden(std::int64_t modifier) const
{
    return modifier < 0 && InfiniteEnergy();
}

void EnergyHandlerAbstract::CurrencyChanged(std::int64_t value)
{
    if (InfiniteEnergy())
    {
        return;
    }
    if (value < energyCap && !energyTimer->IsActive())
    {
        energyTimer->Start(GetEnergyFillTime());
        OnEnergyTimerChanged.InvokeGuarded(energyTimer->GetTimeRemains());
    }
    else if (value >= energyCap && energyTimer->IsActive())
    {
        energyTimer->Stop();
        OnEnergyTimerChanged.InvokeGuarded(std::nullopt);
    }
}

void EnergyHandlerAbstract::EnergyTimerFinished(int callNumber)
{
    if (InfiniteEnergy() || Energy() >= energyCap)
    {
        return;
    }

    // A refill is no reward, so it shows no pop-up.
    const Ref<UI::IPopupRewardsHandler> popups = Container::TryGet<UI::IPopupRewardsHandler>();
    if (popups)
    {
        popups->SaveState();
        popups->SetDisabled(true);
    }
    setMethod(EnergyType(), std::min<std::int64_t>(std::int64_t{Energy()} + callNumber, energyCap), this);
    if (popups)
    {
        popups->RestoreState();
    }

    UpdateEnergyFillTime(true);
    OnEnergyTimerChanged.InvokeGuarded(energyTimer->GetTimeRemains());
}

void EnergyHandlerAbstract::InfEnergyTimerFinished(int)
{
    // No frame runs while the game is in the background, so the end may be heard long after it.
    PayPeriodsSinceInfiniteEnergyEnded();
    StartRefillIfShort();
    infiniteTold = false;
    OnInfiniteEnergyChanged.InvokeGuarded(0);
}

void EnergyHandlerAbstract::AddInfiniteEnergyTime(int seconds)
{
    if (seconds < 1)
    {
        ConsoleLogger(typeid(*this))
            .ErrorFormat("{0}: 'seconds' out of range! ({1})!", "AddInfiniteEnergyTime", seconds);
        return;
    }

    const TransactionScope transaction;
    if (InfiniteEnergy() && infEnergyTimer->GetTimeRemains().Ticks() <= 0)
    {
        // An end that the scheduler has not told of yet, as before the first frame of a start or of a return, is
        // over: moving it would cut the grant by the time since, and that time would refill nothing.
        infEnergyTimer->Stop();
        PayPeriodsSinceInfiniteEnergyEnded();
    }
    energyTimer->Stop();
    if (InfiniteEnergy())
    {
        infEnergyTimer->ChangeTime(ClampToInt(std::int64_t{infEnergyTimer->TotalSeconds()} + seconds), true);
        OnEnergyTimerChanged.InvokeGuarded(infEnergyTimer->GetTimeRemains());
    }
    else
    {
        infEnergyTimer->Start(seconds);
    }
    infiniteTold = true;
    OnInfiniteEnergyChanged.InvokeGuarded(seconds);
}

void EnergyHandlerAbstract::UpdateEnergyCap()
{
    energyCap = GetEnergyCap();
    CurrencyChanged(Energy());
    OnEnergyCapChanged.Invoke(energyCap);
}

void EnergyHandlerAbstract::UpdateEnergyFillTime(bool applyImmediately)
{
    energyTimer->ChangeTime(GetEnergyFillTime(), applyImmediately);
}

} // namespace OrvelEngine::Currencies
