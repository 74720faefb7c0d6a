#pragma once

#include "engine/economy/reward_item.h"
#include "engine/ui/widgets/orvel_image.h"
#include "platform/ui/text/text.h"

#include <memory>
#include <string>

namespace OrvelEngine::UI
{

/// The view of one reward item: an icon and an amount. Sprites are looked up in the icon's own group.
class RewardObjectAbstract : public Component
{
public:
    using ItemPtr = std::shared_ptr<Types::IRewardItem>;

    static void Describe(Type<RewardObjectAbstract>& type);

    OrvelImage* IconImage() const { return iconImage; }
    /// Null while nothing is shown.
    const ItemPtr& RewardItem() const { return rewardItem; }
    /// False, after an error line, for a kind of item that this view cannot show.
    virtual bool AssignRewardItem(ItemPtr item);

protected:
    /// For the kinds that only the game knows; true when the item is now shown.
    virtual bool HandleCustomType(const Types::IRewardItem&) { return false; }
    virtual void SetCurrency(const Types::RewardItemCurrencyAbstract& item);
    virtual void SetInfiniteEnergy(const Types::RewardItemInfEnergyAbstract& item);
    virtual std::string FormatValue(int value) const { return std::to_string(value); }

    virtual std::string GetRewardSpriteName(Currencies::CurrencyId currency) const = 0;
    virtual std::string GetIconSpriteName(Currencies::CurrencyId currency) const = 0;
    virtual std::string GetInfEnergySpriteName() const = 0;

    /// These two do nothing in a view that lacks the part.
    void ShowIcon(const std::string& spriteName);
    void ShowText(const std::string& text);

    Ref<OrvelImage> iconImage;
    Ref<Text> iconText;

private:
    ItemPtr rewardItem;
};

using IRewardObject = RewardObjectAbstract;

} // namespace OrvelEngine::UI
