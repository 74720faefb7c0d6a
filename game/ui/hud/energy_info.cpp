/*
 * Shows an energy currency with a bar, a countdown and a special look while energy is infinite.
 * OnCreate fetches the handler and its two timers, OnEnable subscribes to them and brings the
 * display up to date, and OnDisable unsubscribes. While infEnergyTimer runs, the normal figure is
 * suppressed: the text is empty, the bar is full and the button is disabled. The energy events end
 * in UpdateEnergyTimer or the bar's range, and the timers' own ticks go straight to
 * SetEnergyTimer.
 */
#include "game/ui/hud/energy_info.h"

#include "engine/economy/player.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "platform/text/format.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

#include <algorithm>

namespace Game::UI
{

void EnergyInfo::Describe(Type<EnergyInfo>& type)
{
    type.Base<CurrencyUIHandlerAbstract>()
        .Field("energyBar", &EnergyInfo::energyBar)
        .Field("energyTimerPanel", &EnergyInfo::energyTimerPanel)
        .Field("energyTimerText", &EnergyInfo::energyTimerText)
        .Field("infEnergyIcon", &EnergyInfo::infEnergyIcon);
    References::Optional(type, {"energyBar"});
}

void EventEnergyInfo::Describe(Type<EventEnergyInfo>& type)
{
    type.Base<EnergyInfo>();
}

Currencies::IEnergyHandler* EnergyInfo::GetHandler() const
{
    return Player().GetCustomCurrencyHandler<Currencies::IEnergyHandler>(GetCurrencyType());
}

void EnergyInfo::OnCreate()
{
    BankCurrencyInfo::OnCreate();
    // The handler is looked up by GetCurrencyType, and the timers come from it, so this order is
    // fixed. The other methods use the timers without checking them.
    energyHandler = GetHandler();
    energyTimer = energyHandler->EnergyTimer();
    infEnergyTimer = energyHandler->InfEnergyTimer();
}

void EnergyInfo::OnEnable()
{
    BankCurrencyInfo::OnEnable();
    energyHandler->OnEnergyCapChanged.AddListener(this, &EnergyInfo::OnEnergyCapChanged);
    energyHandler->OnEnergyTimerChanged.AddListener(this, [this](std::optional<TimeSpan>) { UpdateEnergyTimer(); });
    energyHandler->OnInfiniteEnergyChanged.AddListener(this, [this](int) { UpdateInfiniteEnergy(false); });
    // Ticks are only needed where there is a text to write them to. SetEnergyTimer relies on this
    // and does not check energyTimerText itself.
    if (energyTimerText)
    {
        energyTimer->SubtimerEvent().AddListener(this, &EnergyInfo::SetEnergyTimer);
        infEnergyTimer->SubtimerEvent().AddListener(this, &EnergyInfo::SetEnergyTimer);
    }
    // Changes made while the counter was disabled were not heard, so cap and infinite state are
    // read again here.
    OnEnergyCapChanged(energyHandler->EnergyCap());
    UpdateInfiniteEnergy(true);
}

void EnergyInfo::OnDisable()
{
    if (energyHandler)
    {
        energyHandler->OnEnergyCapChanged.RemoveListenersOf(this);
        energyHandler->OnEnergyTimerChanged.RemoveListenersOf(this);
        energyHandler->OnInfiniteEnergyChanged.RemoveListenersOf(this);
    }
    for (IScheduledTimer* timer : {energyTimer.Get(), infEnergyTimer.Get()})
    {
        if (timer && energyTimerText)
        {
            timer->SubtimerEvent().RemoveListener(this, &EnergyInfo::SetEnergyTimer, true);
        }
    }
    BankCurrencyInfo::OnDisable();
}

void EnergyInfo::SetValue(std::int64_t value)
{
    BankCurrencyInfo::SetValue(value);
    if (energyBar)
    {
        energyBar->SetValue(static_cast<float>(value));
    }
}

void EnergyInfo::CurrencyChanged(std::optional<std::int64_t> curValue)
{
    // During infinite energy a change of the amount must not bring the figure back.
    // UpdateInfiniteEnergy sets the value again when that period ends.
    if (!infEnergyTimer->IsActive())
    {
        BankCurrencyInfo::CurrencyChanged(curValue);
        UpdateEnergyTimer();
    }
}

void EnergyInfo::OnEnergyCapChanged(int cap)
{
    if (energyBar)
    {
        // The old range may have cut the value short.
        energyBar->SetRange(0, static_cast<float>(cap));
        // If the cap was 50 and the energy is 80, a bar cut to 50 has to be set to 80 again once
        // the cap becomes 100.
        energyBar->SetValue(static_cast<float>(infEnergyTimer->IsActive() ? cap : CurrentValue()));
    }
}

void EnergyInfo::UpdateInfiniteEnergy(bool init)
{
    const bool infinite = infEnergyTimer->IsActive();
    if (btnAction)
    {
        btnAction->SetInteractable(!infinite);
    }
    if (infEnergyIcon)
    {
        infEnergyIcon->SetActive(infinite);
    }
    if (infinite)
    {
        // The animation is stopped before the text is cleared, so that a running count does not
        // write a figure back.
        StopAnimation();
        SetText("");
        if (energyBar)
        {
            energyBar->SetValue(energyBar->MaxValue());
        }
    }
    else if (!init)
    {
        // The infinite state left the text empty and the bar full, so the normal value has to be
        // put back. The call from OnEnable skips this.
        SetCurrentValue(std::nullopt);
    }
    UpdateEnergyTimer();
}

void EnergyInfo::UpdateEnergyTimer()
{
    if (!energyTimerText)
    {
        return;
    }
    // If neither timer runs, the choice falls on the inactive infEnergyTimer, which hides the
    // panel and leaves the text alone.
    const IScheduledTimer& timer = energyTimer->IsActive() ? *energyTimer : *infEnergyTimer;
    if (energyTimerPanel)
    {
        energyTimerPanel->SetActive(timer.IsActive());
    }
    if (timer.IsActive())
    {
        SetEnergyTimer(timer.GetTimeRemains());
    }
}

void EnergyInfo::SetEnergyTimer(TimeSpan remaining)
{
    const char* key = infEnergyTimer->IsActive() ? "INF_ENERGY_TIMER" : "ENERGY_TIMER";
    // A tick that arrives late can carry a negative remainder, which is shown as zero.
    const float seconds = std::max(static_cast<float>(remaining.TotalSeconds()), 0.0f);
    energyTimerText->SetText(
        Format(LocaleManager::Instance()->GetString("common", key), Helpers::Tools::TimeToString(seconds)));
}

} // namespace Game::UI
