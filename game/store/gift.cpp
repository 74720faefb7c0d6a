/*
 * Turns a parsed gift link into a gift that can be claimed, holds it in a process-wide queue, and
 * refuses link rewards above the configured limits. Create runs the setters first and Validate
 * last, since Validate reads the id, time, life and player that they fill in. The resulting flag
 * travels with the gift through GiftQueue until Claim grants the reward and marks the id in the
 * save. Two records stop repeats: the queue's id set within a run, and the stored gift ids across
 * runs.
 */
#include "game/store/gift.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/player_id_holder.h"
#include "engine/persistence/records/gifts_db_access.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/economy/reward_items.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Game::Marketing
{

namespace
{

const ConsoleLogger Logger("Gift");
constexpr const char* ClassName = "Game.Marketing.Gift";

constexpr const char* MaxLootBoxesSetting = "LinkRewardMaxLootBoxes";
constexpr const char* MaxAmountSetting = "LinkRewardMaxAmount";

// The whole text must be the number: "12" gives 12, while "12a", an empty text or a value too
// large for T gives nullopt.
template <class T>
std::optional<T> Parse(std::string_view text)
{
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<T>(number) : std::nullopt;
}

} // namespace

Gift::Gift()
{
    // Without a holder the player id stays empty, so a gift that names a player then fails
    // Validate, while one meant for everybody is unaffected.
    if (const auto* ids = Container::TryGet<IPlayerIdHolder>())
    {
        playerId = ids->Id();
    }
}

std::shared_ptr<Gift> Gift::Create(const Deeplink& link)
{
    if (!link.IsValid() || link.Type() != Deeplink::DeeplinkType::Gift || !link.Data())
    {
        return nullptr;
    }
    const Deeplink::Parameters& parameters = *link.Data();
    const auto at = parameters.find("dt");
    if (at == parameters.end())
    {
        Logger.Error("Gift couldn't be created because 'dt' parameter doesn't exist!");
        return nullptr;
    }
    auto gift = std::make_shared<Gift>();
    if (!gift->SetIdAndDateTime(at->second))
    {
        return nullptr;
    }
    // A link without "lt" keeps the life of 0, which Validate reads as no expiry; a malformed one
    // rejects the gift.
    if (const auto life = parameters.find("lt"); life != parameters.end() && !gift->SetExpirationTime(life->second))
    {
        return nullptr;
    }
    if (const auto player = parameters.find("uuid"); player != parameters.end())
    {
        gift->SetUuid(player->second);
    }
    // These four keys describe the gift or its handling, not what it grants.
    if (!gift->SetRewards(link.GetData({"dt", "lt", "uuid", "dev"})))
    {
        return nullptr;
    }
    // A gift that is expired, already received or meant for another player is still returned, with
    // the flag false, and Claim then refuses it.
    gift->isValid = gift->Validate();
    return gift;
}

bool Gift::SetIdAndDateTime(const std::string& text)
{
    // Call this only once the length is known to be 14: substr throws when its start lies beyond
    // the end of the text.
    const auto part = [&text](std::size_t from, std::size_t length) {
        return Parse<int>(std::string_view(text).substr(from, length));
    };
    // Exactly the fourteen digits: the whole text is the gift's id, so any other form would be another id for the
    // same gift.
    const bool digits = text.size() == 14 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    // For example "20240131235900" becomes the id 20240131235900, too large for 32 bits, and the
    // UTC time 2024-01-31 23:59:00.
    const std::optional<std::int64_t> number = digits ? Parse<std::int64_t>(text) : std::nullopt;
    std::optional<DateTime> parsed;
    if (number)
    {
        const auto year = part(0, 4), month = part(4, 2), day = part(6, 2);
        const auto hour = part(8, 2), minute = part(10, 2), second = part(12, 2);
        if (year && month && day && hour && minute && second)
        {
            parsed = DateTime::FromParts(*year, *month, *day, *hour, *minute, *second, DateTimeKind::Utc);
        }
    }
    if (!parsed)
    {
        Logger.ErrorFormat("{0}: Wrong date format: '{1}'!", ClassName, text);
        return false;
    }
    id = *number;
    dateTime = *parsed;
    return true;
}

bool Gift::SetExpirationTime(const std::string& text)
{
    // from_chars also reads "inf" and "nan" as doubles, hence the finite check below.
    const std::optional<double> hours = Parse<double>(text);
    // A life that is no number, or below none, would never end.
    if (!hours || !std::isfinite(*hours) || *hours < 0)
    {
        Logger.ErrorFormat("{0}: Wrong expiration time format: '{1}'!", ClassName, text);
        return false;
    }
    lifeTime = *hours;
    return true;
}

bool Gift::SetUuid(const std::string& text)
{
    uuid = text;
    return true;
}

bool Gift::SetRewards(const Deeplink::Parameters& parameters)
{
    auto made = std::make_shared<Types::Reward>(parameters, "gift");
    // The member is set only after both checks pass, so a gift whose flag is true has a reward
    // that Claim can dereference.
    if (made->IsEmpty() || !IsWithinLinkLimits(*made))
    {
        return false;
    }
    reward = std::move(made);
    return true;
}

bool Gift::Validate() const
{
    if (!uuid.empty() && !Strings::EqualsIgnoreCase(uuid, playerId))
    {
        return false;
    }
    // With a life of 1.5 hours, a gift dated 12:00 is refused from exactly 13:30 on. This is
    // judged once, at creation; Claim does not look at the clock again.
    if (lifeTime > 0 && (Clock::UtcNow() - dateTime).TotalHours() >= lifeTime)
    {
        return false;
    }
    return !DataAccessLayer::GiftsDbAccess::IsGiftStored(id);
}

void Gift::Store()
{
    if (isValid)
    {
        DataAccessLayer::GiftsDbAccess::StoreGift(id);
        // Received now: it must not pay a second time in this run either.
        isValid = false;
    }
}

bool Gift::Claim()
{
    auto* currencyHelper = Container::TryGet<Helpers::ICurrencyHelper>();
    // A missing currency helper leaves the flag as it was, so the gift can be claimed later.
    if (!IsValid() || !currencyHelper)
    {
        return false;
    }
    // Opened before the check, so that the check, the grant and the mark share one transaction.
    const TransactionScope transaction;
    // Asked again of the save in place: a gift that waited in the queue while the game restarted on another save, as
    // a cloud copy from a device that claimed it, or beside another copy of itself that was claimed, has been
    // received since it was made.
    if (DataAccessLayer::GiftsDbAccess::IsGiftStored(id))
    {
        isValid = false;
        return false;
    }
    currencyHelper->Reward(*reward);
    // Must run while the flag is still true, because Store does nothing for an invalid gift.
    Store();
    return true;
}

std::string Gift::ToString() const
{
    return reward ? reward->ToString() : "";
}

void Gift::Describe(Type<Gift>& type)
{
    type.Property("Id", &Gift::Id)
        .Property("Uuid", &Gift::Uuid)
        .Property("IsValid", &Gift::IsValid)
        .Property("Reward", &Gift::Reward)
        .Method("Store", &Gift::Store)
        .Method("Claim", &Gift::Claim);
}

std::deque<std::shared_ptr<Gift>>& GiftQueue::Queue()
{
    static std::deque<std::shared_ptr<Gift>> queue;
    return queue;
}

std::set<std::int64_t>& GiftQueue::Ids()
{
    static std::set<std::int64_t> ids;
    return ids;
}

void GiftQueue::Add(std::shared_ptr<Gift> gift)
{
    // The id stays in the set after GetNext takes the gift, so opening the same link again in this
    // run adds nothing until Remove is called. Null is ignored.
    if (gift && Ids().insert(gift->Id()).second)
    {
        Queue().push_back(std::move(gift));
    }
}

std::shared_ptr<Gift> GiftQueue::GetNext()
{
    if (Queue().empty())
    {
        return nullptr;
    }
    std::shared_ptr<Gift> next = std::move(Queue().front());
    Queue().pop_front();
    return next;
}

// Forgets the id only; a gift still waiting in the queue stays there.
void GiftQueue::Remove(std::int64_t giftId)
{
    Ids().erase(giftId);
}

bool GiftQueue::Empty()
{
    return Queue().empty();
}

void GiftQueue::Describe(Type<GiftQueue>& type)
{
    type.StaticMethod("Add", &GiftQueue::Add)
        .StaticMethod("GetNext", &GiftQueue::GetNext)
        .StaticMethod("Remove", &GiftQueue::Remove)
        .StaticProperty("Empty", &GiftQueue::Empty);
}

// Each item is measured alone, with no sum over the reward. With the defaults, 10 boxes in one
// item pass and 11 refuse the whole reward; the limit itself is allowed.
bool IsWithinLinkLimits(const Types::Reward& reward)
{
    const int maxBoxes = Settings::GetInt(MaxLootBoxesSetting, 10);
    const int maxAmount = Settings::GetInt(MaxAmountSetting, 100000);
    for (const auto& item : reward.Items())
    {
        int value = 0;
        int limit = maxAmount;
        if (const auto* boxes = dynamic_cast<const Types::RewardItemLootbox*>(item.get()))
        {
            value = boxes->Quantity();
            limit = maxBoxes;
        }
        else if (const auto* currency = dynamic_cast<const Types::RewardItemCurrency*>(item.get()))
        {
            value = currency->Value();
        }
        else if (const auto* energy = dynamic_cast<const Types::RewardItemInfEnergy*>(item.get()))
        {
            // Energy is measured by its time, against the same limit as currency.
            value = energy->Time();
        }
        if (value > limit)
        {
            Logger.WarningFormat("A link's reward '{0}' is beyond the limit of {1}, and is refused", item->ToString(),
                                 limit);
            return false;
        }
    }
    return true;
}

} // namespace Game::Marketing
