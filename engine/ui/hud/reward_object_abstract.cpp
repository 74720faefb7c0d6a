/*
 * Fills an icon and a text from a reward item, choosing the presentation by the item's runtime
 * type. AssignRewardItem tries currency, then infinite energy, then the game's own hook, and
 * stores the item only when one of them has accepted it.
 */
#include "engine/ui/hud/reward_object_abstract.h"

#include "engine/core/logger.h"
#include "engine/core/time/time_tools.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void RewardObjectAbstract::Describe(Type<RewardObjectAbstract>& type)
{
    type.Base<Component>()
        .Field("iconImage", &RewardObjectAbstract::iconImage)
        .Field("iconText", &RewardObjectAbstract::iconText)
        .Property("IconImage", &RewardObjectAbstract::IconImage)
        .Property("RewardItem", &RewardObjectAbstract::RewardItem)
        .Method("AssignRewardItem", &RewardObjectAbstract::AssignRewardItem);
}

bool RewardObjectAbstract::AssignRewardItem(ItemPtr item)
{
    // Cleared first, so a refused item leaves null here. The setters and HandleCustomType also run
    // while it is null, so overrides must work from their argument.
    rewardItem = nullptr;
    if (const auto* currency = dynamic_cast<const Types::RewardItemCurrencyAbstract*>(item.get()))
    {
        SetCurrency(*currency);
    }
    else if (const auto* energy = dynamic_cast<const Types::RewardItemInfEnergyAbstract*>(item.get()))
    {
        SetInfiniteEnergy(*energy);
    }
    else if (!item || !HandleCustomType(*item))
    {
        const Types::IRewardItem* refused = item.get();
        EngineLog.ErrorFormat("{0}: Handler for reward item '{1}' is not implemented!", SimpleClassName(typeid(*this)),
                              refused ? SimpleClassName(typeid(*refused)) : "null");
        return false;
    }
    // Moved only now, because the error path above still reads `item`.
    rewardItem = std::move(item);
    return true;
}

void RewardObjectAbstract::SetCurrency(const Types::RewardItemCurrencyAbstract& item)
{
    ShowIcon(GetRewardSpriteName(item.Type()));
    ShowText(FormatValue(item.Value()));
}

void RewardObjectAbstract::SetInfiniteEnergy(const Types::RewardItemInfEnergyAbstract& item)
{
    ShowIcon(GetInfEnergySpriteName());
    // Time() is taken as seconds, so 3600 is formatted as a span of one hour.
    ShowText(TimeTools::TimeToString(TimeSpan::FromSeconds(item.Time()), TimeTools::TimeFormat::TextShort));
}

void RewardObjectAbstract::ShowIcon(const std::string& spriteName)
{
    if (iconImage)
    {
        iconImage->SetSprite(spriteName);
    }
}

void RewardObjectAbstract::ShowText(const std::string& text)
{
    if (iconText)
    {
        iconText->SetText(text);
    }
}

} // namespace OrvelEngine::UI
