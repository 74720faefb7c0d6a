/*
 * Turns an offer's description from the script's table into an `OfferInfo`, and maps the same data
 * to JSON and to the script-visible type. Reading a table is all or nothing: `FromTable` takes the
 * offer's own keys, then one pack from the same table or three from its numbered entries through
 * `ReadPack`, and a failure at any step gives none. An offer filled from JSON passes none of these
 * checks, so whoever loads one has to ask `IsSound` afterwards.
 */
#include "game/store/offers/offer_info.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"
#include "platform/types/value.h"

#include <algorithm>

namespace Game::Marketing::Offers
{
namespace
{

/// A required key; logged when it is missing or of another kind.
template <class T>
std::optional<T> Required(const Table& table, const char* key)
{
    std::optional<T> value = table.Get(key).TryGet<T>();
    if (!value)
    {
        EngineLog.ErrorFormat("LuaTable: Key '{0}' not found!", key);
    }
    return value;
}

std::optional<OfferInfo::ContentData> ReadPack(const Table& table, const std::string& owner)
{
    // All five keys are read before any is tested, so one pass logs every missing key, not just
    // the first.
    auto discount = Required<std::string>(table, "Discount");
    const auto diamonds = Required<int>(table, "diamonds");
    const auto gold = Required<int>(table, "gold");
    const auto energy = Required<int>(table, "energy");
    auto sku = Required<std::string>(table, "Sku");
    // Leaving a currency out means writing 0: a pack with `diamonds` 100 and `gold` 0 but no
    // `energy` key is refused.
    if (!discount || !diamonds || !gold || !energy || !sku)
    {
        return std::nullopt;
    }
    // A pack may leave a currency out, but would show a negative amount as it stands and pay nothing for it.
    if (*diamonds < 0 || *gold < 0 || *energy < 0)
    {
        EngineLog.ErrorFormat("{0}: Negative amount in the pack of '{1}'!", owner, *sku);
        return std::nullopt;
    }
    // `SkuOld` is the one optional key: absent or of another kind, it becomes empty without an
    // error line.
    return OfferInfo::ContentData{.discount = std::move(*discount),
                                  .diamonds = *diamonds,
                                  .gold = *gold,
                                  .energy = *energy,
                                  .sku = std::move(*sku),
                                  .skuOld = table.Get("SkuOld").GetOr<std::string>("")};
}

} // namespace

// These keys are not the script table's: `sku` here is `Sku` there, and `skuOld` is `SkuOld`.
// Renaming one makes JSON texts already stored unreadable for that member.
void OfferInfo::ContentData::MapJson(JsonMapper& json)
{
    json.Member("discount", discount)
        .Member("diamonds", diamonds)
        .Member("gold", gold)
        .Member("energy", energy)
        .Member("sku", sku)
        .Member("skuOld", skuOld);
}

void OfferInfo::ContentData::Describe(Type<ContentData>& type)
{
    type.Field("discount", &ContentData::discount)
        .Field("diamonds", &ContentData::diamonds)
        .Field("gold", &ContentData::gold)
        .Field("energy", &ContentData::energy)
        .Field("sku", &ContentData::sku)
        .Field("skuOld", &ContentData::skuOld);
}

std::optional<OfferInfo> OfferInfo::FromTable(const Table& table, const std::string& owner)
{
    auto id = Required<std::string>(table, "OfferId");
    const auto time = Required<int>(table, "Time");
    const auto endLevel = Required<bool>(table, "ShowEndLevel");
    const auto startSession = Required<bool>(table, "ShowStartSession");
    if (!id || !time || !endLevel || !startSession)
    {
        return std::nullopt;
    }
    // The countdown could not start for no time, and its timer would run the last offer's length instead.
    if (*time < 1)
    {
        EngineLog.ErrorFormat("{0}: Offer '{1}' has no time to run ({2})!", owner, *id, *time);
        return std::nullopt;
    }
    // `id` is moved from here on, so the error lines further down name the owner alone.
    OfferInfo info{
        .OfferId = std::move(*id), .Time = *time, .ShowEndLevel = *endLevel, .ShowStartSession = *startSession};
    // Without `Multiple`, or with a value that is no bool, the pack's keys are expected in the
    // offer's own table, beside `OfferId`.
    if (!table.Get("Multiple").GetOr(false))
    {
        auto pack = ReadPack(table, owner);
        if (!pack)
        {
            return std::nullopt;
        }
        info.Content.push_back(std::move(*pack));
        return info;
    }
    // Lua arrays count from 1. With `Multiple` set, exactly the entries 1 to 3 are read: two packs
    // fail at index 3 and refuse the whole offer, and a fourth is ignored.
    for (int index = 1; index <= 3; ++index)
    {
        const auto entry = table.Get(index).TryGet<std::shared_ptr<Table>>().value_or(nullptr);
        if (!entry)
        {
            EngineLog.ErrorFormat("{0}: Couldn't get triple offer table!", owner);
            return std::nullopt;
        }
        auto pack = ReadPack(*entry, owner);
        if (!pack)
        {
            return std::nullopt;
        }
        info.Content.push_back(std::move(*pack));
    }
    return info;
}

// The count has to be tested by itself, since `none_of` is true for an empty list. A `Time` of
// 3600 with three packs passes; the same with two packs, or a `Time` of 0 with one, does not.
// Identifiers and product names are not looked at.
bool OfferInfo::IsSound() const
{
    return Time >= 1 && (Content.size() == 1 || Content.size() == 3) &&
           std::ranges::none_of(
               Content, [](const ContentData& pack) { return pack.diamonds < 0 || pack.gold < 0 || pack.energy < 0; });
}

void OfferInfo::MapJson(JsonMapper& json)
{
    json.Member("id", OfferId)
        .Member("time", Time)
        .Member("show_end_level", ShowEndLevel)
        .Member("show_start_session", ShowStartSession)
        .Member("content", Content);
}

void OfferInfo::Describe(Type<OfferInfo>& type)
{
    type.Field("OfferId", &OfferInfo::OfferId)
        .Field("Time", &OfferInfo::Time)
        .Field("ShowEndLevel", &OfferInfo::ShowEndLevel)
        .Field("ShowStartSession", &OfferInfo::ShowStartSession)
        .Field("Content", &OfferInfo::Content);
}

void OffersSettings::MapJson(JsonMapper& json)
{
    json.Member("group", Group).Member("active", active);
}

} // namespace Game::Marketing::Offers
