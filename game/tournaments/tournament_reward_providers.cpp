/*
 * Turns the link in a tournament prize into a reward, either bare or inside a loot box. Both
 * CreateReward methods start with RewardLink, which accepts a valid link of the reward type, then
 * build a Reward from its parameters and refuse one that is empty or beyond the link limits. The
 * loot box form goes on to read the box type through BoxType. Each refusal gives null, so callers
 * must be ready for a prize that yields nothing.
 */
#include "game/tournaments/tournament_reward_providers.h"

#include "engine/core/logger.h"
#include "game/store/deeplink.h"
#include "game/store/gift.h"
#include "platform/text/enum_names.h"

#include <charconv>

namespace Game::GameOn::Tournaments
{
using Marketing::Deeplink;
using OrvelEngine::GameOn::Models::PrizeBundle;
using Types::LootBoxes::LootBoxType;

namespace
{

/// The bundle's link when it is a valid link of the reward type; none otherwise, after the parser's or this line.
std::optional<Deeplink> RewardLink(const PrizeBundle& bundle, const std::string& className)
{
    // A bundle without a link has nothing to grant, as one whose link does not parse.
    std::optional<Deeplink> link(std::in_place, bundle.imageUrl.value_or(""));
    if (!link->IsValid())
    {
        return std::nullopt;
    }
    if (link->Type() != Deeplink::DeeplinkType::Reward)
    {
        EngineLog.Error(className + ": Expected Reward type of deeplink");
        return std::nullopt;
    }
    return link;
}

/// A name of the enumeration in its exact case, or the number of one of its members.
std::optional<LootBoxType> BoxType(const std::string& text)
{
    // Names are tried first, and the text is read as a number only when no name fits.
    if (std::optional<LootBoxType> named = ParseEnum<LootBoxType>(text))
    {
        return named;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared too: "3" is
    // read whole, while "3x" stops before the x and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    // The number is looked up among the members because a plain cast would also accept a value
    // that the enumeration does not have.
    for (LootBoxType type : EnumValues<LootBoxType>())
    {
        if (static_cast<int>(type) == number)
        {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<Types::LootBoxes::ILootBox> TournamentRewardProviderLootBox::CreateReward(
    const PrizeBundle& prizeBundle, const std::string& source)
{
    const std::optional<Deeplink> link = RewardLink(prizeBundle, ClassName());
    if (!link)
    {
        return nullptr;
    }
    // The reward is made without a source, as the source goes to the box that holds it.
    const Types::Reward reward(link->GetData({"lootboxtype"}), std::nullopt);
    if (reward.IsEmpty() || !Marketing::IsWithinLinkLimits(reward))
    {
        return nullptr;
    }
    const Deeplink::Parameters& parameters = link->Data().value();
    const auto typeText = parameters.find("lootboxtype");
    // This comes after the reward checks, so a link whose reward is refused returns without the
    // error about its box type.
    if (typeText == parameters.end())
    {
        EngineLog.Error(ClassName() + ": 'lootboxtype' is not defined!");
        return nullptr;
    }
    const std::optional<LootBoxType> type = BoxType(typeText->second);
    if (!type)
    {
        EngineLog.Error(ClassName() + ": Invalid 'lootboxtype'!");
        return nullptr;
    }
    auto box = std::make_shared<Types::LootBoxes::LootBox>(*type, reward, source);
    // The finished box is tested as a whole too, and an invalid one is dropped like a refused
    // reward.
    return box->IsValid() ? box : nullptr;
}

std::shared_ptr<Types::Reward> TournamentRewardProviderReward::CreateReward(const PrizeBundle& prizeBundle,
                                                                            const std::string& source)
{
    const std::optional<Deeplink> link = RewardLink(prizeBundle, ClassName());
    if (!link)
    {
        return nullptr;
    }
    // Here the full parameter set goes into the reward, and the source is stored with it since
    // there is no box to carry it.
    auto reward = std::make_shared<Types::Reward>(link->Data().value(), source);
    if (reward->IsEmpty() || !Marketing::IsWithinLinkLimits(*reward))
    {
        return nullptr;
    }
    return reward;
}

} // namespace Game::GameOn::Tournaments
