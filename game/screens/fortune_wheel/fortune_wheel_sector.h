#pragma once

#include "game/ui/rewards/rewards_panel.h"

#include <vector>

namespace Game::UI::FortuneWheel
{

/// The remote key "fortune_wheel": the diamond prices of the spins that follow one another.
class FortuneWheelSettings
{
public:
    /// When the remote list is empty or names a price that can't be paid.
    static const std::vector<int>& DefaultPriceList();

    /// Never empty, and every price above zero: a list that came empty, or with a price of none or below, gives the
    /// default one, since such a spin is never paid.
    const std::vector<int>& PriceList() const;

    void MapJson(JsonMapper& json);

private:
    std::vector<int> priceList = DefaultPriceList();
};

/// One sector of the wheel, as its template holds it.
class FortuneWheelSector final : public Component
{
public:
    static void Describe(Type<FortuneWheelSector>& type);

    RewardsPanel& GetRewardsPanel() const { return *rewardsPanel; }

private:
    Ref<RewardsPanel> rewardsPanel;
};

/// A sector's prize: a single chest gets a view of its own, larger and without a figure.
class FortuneWheelRewPanel final : public RewardsPanel
{
public:
    static void Describe(Type<FortuneWheelRewPanel>& type);

protected:
    RewardObjectAbstract* CreateOject(const Types::IRewardItem& item) override;

private:
    std::shared_ptr<Template> rewardTemplateSingle;
};

} // namespace Game::UI::FortuneWheel
