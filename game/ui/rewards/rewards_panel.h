#pragma once

#include "engine/ui/hud/rewards_panel_abstract.h"
#include "game/economy/reward.h"
#include "game/ui/rewards/reward_object.h"
#include "game/ui/vocabulary.h"
#include "platform/objects/template.h"

namespace Game::UI
{

/// Makes its views from one template, under `contentRoot`.
class RewardsPanel : public RewardsPanelAbstract
{
public:
    static void Describe(Type<RewardsPanel>& type);

    /// One box, whose content a tap on its view shows.
    void AddLootbox(RewardObject::LootBoxPtr box);
    /// One box of unknown content. Null when it cannot be shown.
    RewardObject* AddLootbox(Types::LootBoxes::LootBoxType type);

protected:
    bool CheckTemplates() const override { return rewardTemplate != nullptr; }
    RewardObjectAbstract* CreateOject(const Types::IRewardItem& item) override;
    OrvelEngine::UI::ICurrencyUIHandlersManager* FindManager() const override;

    std::shared_ptr<Template> rewardTemplate;
    Ref<Node> contentRoot;
};

/// Shows a reward of one currency in words. Nothing flies from it.
class TextRewardsPanel : public RewardsPanel
{
public:
    static void Describe(Type<TextRewardsPanel>& type);

    void AddReward(const OrvelEngine::Types::RewardAbstract& reward) override;
    void AddRewardItem(ItemPtr item) override;
    void AnimateCharging(Callback<void(bool)> onComplete) override;

private:
    bool CheckItem(const Types::IRewardItem& item) const;
};

} // namespace Game::UI
