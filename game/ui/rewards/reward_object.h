#pragma once

#include "engine/resources/graphics/image_load_helper.h"
#include "engine/ui/hud/reward_object_abstract.h"
#include "game/economy/loot_box.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/controls/button.h"

#include <map>
#include <optional>

namespace Game::UI
{

/// The sprite, in the group "common", that stands for a currency in a reward.
std::string RewardSpriteNameOf(CurrencyType currency);

/// The view of any of the game's reward items.
class RewardObject : public RewardObjectAbstract
{
public:
    using LootBoxPtr = std::shared_ptr<Types::LootBoxes::ILootBox>;

    static void Describe(Type<RewardObject>& type);

    const LootBoxPtr& AttachedLootbox() const { return attachedLootbox; }
    /// A tap on the view then lists what the box holds.
    void AttachLootbox(LootBoxPtr box) { attachedLootbox = std::move(box); }

protected:
    void OnCreate() override;

    bool HandleCustomType(const Types::IRewardItem& item) override;
    std::string FormatValue(int value) const override;
    std::string GetRewardSpriteName(Currencies::CurrencyId currency) const override;
    std::string GetIconSpriteName(Currencies::CurrencyId currency) const override;
    std::string GetInfEnergySpriteName() const override;
    std::string GetLootboxSpriteName(Types::LootBoxes::LootBoxType type) const;

    virtual void SetLootbox(Types::LootBoxes::LootBoxType type, int quantity);
    virtual void SetMergeGameBox(int quantity);
    virtual void SetMergeGameItem(const std::string& itemKey);
    virtual void OnActionButton();

private:
    Ref<Button> btnAction;
    bool hideTextForSingleLb = false;
    std::optional<ResourceSystem::ImageLoadHelper> imageLoadHelper;
    LootBoxPtr attachedLootbox;
};

/// A currency as one line of text, "5 Coins", in that currency's colour.
class TextRewardObject : public RewardObject
{
public:
    static void Describe(Type<TextRewardObject>& type);

protected:
    void SetCurrency(const OrvelEngine::Types::RewardItemCurrencyAbstract& item) override;
    bool HandleCustomType(const Types::IRewardItem&) override { return false; }

private:
    std::map<CurrencyType, Color> colors;
};

} // namespace Game::UI
