#pragma once

#include "engine/economy/reward.h"
#include "engine/ui/hud/reward_object_abstract.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::UI
{

class ICurrencyUIHandlersManager;

/// Shows a reward as one view for each item, and flies its currencies to their counters. It grants nothing.
class RewardsPanelAbstract : public Component
{
public:
    using ItemPtr = RewardObjectAbstract::ItemPtr;

    static void Describe(Type<RewardsPanelAbstract>& type);

    const std::vector<Ref<RewardObjectAbstract>>& Objects() const { return objList; }
    /// In the reward's sorted order, after the views that are there.
    virtual void AddReward(const Types::RewardAbstract& reward);
    virtual void AddRewardItem(ItemPtr item);
    virtual void Clear();
    /// `onComplete` runs once, with false, when every icon has landed, or at once when none flies. The flights outlive
    /// the panel.
    virtual void AnimateCharging(Callback<void(bool)> onComplete);

protected:
    void OnCreate() override;

    /// Whether the panel has its templates. It is reported once when it has not.
    bool IsValid();
    /// Null when the item cannot be shown.
    virtual RewardObjectAbstract* AddObject(ItemPtr item);

    virtual bool CheckTemplates() const = 0;
    virtual RewardObjectAbstract* CreateOject(const Types::IRewardItem& item) = 0;
    /// Null, after an error line, when there is no registry.
    virtual ICurrencyUIHandlersManager* FindManager() const = 0;

private:
    std::optional<bool> valid;
    std::vector<Ref<RewardObjectAbstract>> objList;
    /// Played when the icons have landed; empty for none.
    std::string soundLanded;
};

using IRewardsPanel = RewardsPanelAbstract;

} // namespace OrvelEngine::UI
