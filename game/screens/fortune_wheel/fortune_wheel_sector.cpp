/*
 * Holds the wheel's spin prices and the views of its sectors. The settings read a price list from
 * JSON and fall back to a built-in one, while the rewards panel picks the view for each prize.
 */
#include "game/screens/fortune_wheel/fortune_wheel_sector.h"

#include "game/economy/reward_items.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::UI::FortuneWheel
{

const std::vector<int>& FortuneWheelSettings::DefaultPriceList()
{
    // Static, so the reference that PriceList may return stays valid for the whole run.
    static const std::vector<int> prices{10, 15, 20};
    return prices;
}

const std::vector<int>& FortuneWheelSettings::PriceList() const
{
    // The empty test is needed because all_of is true for an empty list. One bad price rejects the
    // whole list: 5, 0, 20 gives 10, 15, 20, not 5 and 20.
    const bool payable = !priceList.empty() && std::ranges::all_of(priceList, [](int price) { return price > 0; });
    return payable ? priceList : DefaultPriceList();
}

void FortuneWheelSettings::MapJson(JsonMapper& json)
{
    json.Member("price_list", priceList);
}

void FortuneWheelSector::Describe(Type<FortuneWheelSector>& type)
{
    type.Base<Component>().Field("rewardsPanel", &FortuneWheelSector::rewardsPanel);
}

void FortuneWheelRewPanel::Describe(Type<FortuneWheelRewPanel>& type)
{
    type.Base<RewardsPanel>().Field("rewardTemplateSingle", &FortuneWheelRewPanel::rewardTemplateSingle);
}

RewardObjectAbstract* FortuneWheelRewPanel::CreateOject(const Types::IRewardItem& item)
{
    const auto* box = dynamic_cast<const Types::RewardItemLootbox*>(&item);
    // Two or more chests, or a template without the single view, go to the base panel.
    if (box && box->Quantity() == 1 && rewardTemplateSingle)
    {
        return rewardTemplateSingle->Instantiate(contentRoot).GetComponent<RewardObject>();
    }
    return RewardsPanel::CreateOject(item);
}

} // namespace Game::UI::FortuneWheel
