#pragma once

#include "engine/economy/energy_handler.h"
#include "game/ui/hud/currency_counters.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/controls/slider.h"

namespace Game::UI
{

/// The energy counter, with the time to the next unit and the look of infinite energy. The bar, the timer and the icon
/// are each optional.
class EnergyInfo : public BankCurrencyInfo
{
public:
    static void Describe(Type<EnergyInfo>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Energy; }

protected:
    virtual Currencies::IEnergyHandler* GetHandler() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetValue(std::int64_t value) override;
    void CurrencyChanged(std::optional<std::int64_t> curValue) override;

private:
    void OnEnergyCapChanged(int cap);
    void UpdateInfiniteEnergy(bool init);
    void UpdateEnergyTimer();
    void SetEnergyTimer(TimeSpan remaining);

    Ref<Slider> energyBar;
    Ref<Node> energyTimerPanel;
    Ref<Text> energyTimerText;
    Ref<Node> infEnergyIcon;

    Ref<Currencies::IEnergyHandler> energyHandler;
    Ref<IScheduledTimer> energyTimer;
    Ref<IScheduledTimer> infEnergyTimer;
};

class EventEnergyInfo final : public EnergyInfo
{
public:
    static void Describe(Type<EventEnergyInfo>& type);

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::EventEnergy; }
};

} // namespace Game::UI
