/*
 * Writes the life of an offer to its database row through named queries, and keeps the running
 * offer as JSON text in a global value. The row and the text are written by separate methods, so a
 * caller that needs both to change together puts its own transaction around them. Reads that want
 * one value go through `FirstValue`, which also serves the scripts' queries.
 */
#include "game/store/offers/offers_db_access.h"

#include "engine/core/logger.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "game/store/offers/offer.h"
#include "platform/json/json_mapper.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace Game::Marketing::Offers
{
namespace
{

const ConsoleLogger Logger("OffersDbAccess");

// The query has to name its result column "value", as the aliases below do. No row and an SQL NULL
// both give none, so callers cannot tell them apart.
std::optional<DbValue> FirstValue(const std::string& query)
{
    const ColumnTable table = DataRequesterLocal::Instance()->GetDataByQuery(query);
    const std::vector<DbValue>& values = ColumnOf(table, "value");
    if (values.empty() || values.front().IsNull())
    {
        return std::nullopt;
    }
    return values.front();
}

// "OfferEnd1" runs for each ending; "OfferEnd2" repeats its arguments and adds the text, and is
// left out when there is none.
void End(int id, DateTime endTime, bool paid, const std::string& infoText)
{
    auto& database = *DataRequesterLocal::Instance();
    const std::int64_t end = endTime.ToUnixSeconds();
    database.ExecuteNamed("OfferEnd1", id, end, paid ? 1 : 0);
    if (!infoText.empty())
    {
        database.ExecuteNamed("OfferEnd2", id, end, paid ? 1 : 0, infoText);
    }
}

} // namespace

int OffersDbAccess::CreateOfferEntry(const OfferInfo& info, int price, const std::string& infoText)
{
    // With three packs the product is not known yet, so the row starts with an empty one; the
    // `EndOffer` that takes a `sku` fills in the pack that was bought.
    const std::string sku = info.Content.size() == 1 ? info.Content.front().sku : std::string();
    const TransactionScope transaction;
    if (!DataRequesterLocal::Instance()->ExecuteNamed("OfferCreate", info.OfferId, sku, price, infoText))
    {
        Logger.Error("CreateOfferEntry error!");
        return -1;
    }
    // This has to follow the insert directly: SQLite answers with the connection's latest inserted
    // row, so another insert in between would give the offer a foreign id.
    const std::optional<DbValue> id = FirstValue("SELECT last_insert_rowid() AS value");
    const std::optional<int> rowId = id ? id->As<int>() : std::nullopt;
    if (!rowId)
    {
        Logger.Error("CreateOfferEntry error!");
        return -1;
    }
    return *rowId;
}

void OffersDbAccess::StartOffer(int id)
{
    DataRequesterLocal::Instance()->ExecuteNamed("OfferStart", id, Clock::UtcNow().ToUnixSeconds());
}

// The row's `start` is NULL until `StartOffer` writes it, and `FirstValue` turns that into none. A
// row that does not exist looks the same.
std::optional<std::int64_t> OffersDbAccess::StartTime(int id)
{
    const auto value = FirstValue("SELECT start AS value FROM offers WHERE id = " + std::to_string(id));
    return value ? value->As<std::int64_t>() : std::nullopt;
}

void OffersDbAccess::EndOffer(int id, DateTime endTime, bool paid, const std::string& infoText)
{
    End(id, endTime, paid, infoText);
}

void OffersDbAccess::EndOffer(int id, DateTime endTime, const std::string& sku, int price, const std::string& infoText)
{
    // One commit for both steps, so a row is not left ended as paid without its product and price.
    const TransactionScope transaction;
    End(id, endTime, true, infoText);
    DataRequesterLocal::Instance()->ExecuteNamed("OfferSetPack", id, sku, price);
}

void OffersDbAccess::SerializeCurrentOffer(const Offer* offer)
{
    DataAccess::Instance()->GlobalValueSet(CurrentOfferKey, offer ? ToJsonText(*offer) : std::string());
}

// The caller still has to call `Initialize(false, ...)`, which takes the timer. A text that is
// refused stays stored until the next `SerializeCurrentOffer` replaces it.
std::shared_ptr<Offer> OffersDbAccess::DeserializeCurrentOffer()
{
    const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>(CurrentOfferKey, "");
    if (text.empty())
    {
        return nullptr;
    }
    auto offer = std::make_shared<Offer>();
    // Filling works on an existing object, so a failure may leave it half filled; it is dropped
    // and not returned.
    if (const Result<> filled = FillFromJsonText(text, *offer); !filled)
    {
        Logger.ErrorFormat("{0}", filled.Error());
        return nullptr;
    }
    // A damaged save's offer with no pack to sell failed the window that it opened, which it then took for open for
    // good, so that its countdown never ended it; one with no time to run would count down the last offer's length.
    if (!offer->Info().IsSound())
    {
        Logger.ErrorFormat("The stored offer '{0}' has no packs to sell or no time to run", offer->Info().OfferId);
        return nullptr;
    }
    return offer;
}

// None stands for no row, for NULL and for a value that does not convert to the wanted type; the
// two readers below behave alike.
std::optional<int> OffersDbAccess::GetIntValue(const std::string& query)
{
    const auto value = FirstValue(query);
    return value ? value->As<int>() : std::nullopt;
}

std::optional<double> OffersDbAccess::GetDoubleValue(const std::string& query)
{
    const auto value = FirstValue(query);
    return value ? value->As<double>() : std::nullopt;
}

std::optional<std::string> OffersDbAccess::GetStringValue(const std::string& query)
{
    const auto value = FirstValue(query);
    return value ? value->As<std::string>() : std::nullopt;
}

void OffersDbAccess::Describe(Type<OffersDbAccess>& type)
{
    // `EndOffer` is overloaded and takes a `DateTime`, so the scripts get a lambda that picks the
    // overload with the paid flag and takes the end as Unix seconds.
    type.StaticMethod("GetIntValue", &OffersDbAccess::GetIntValue)
        .StaticMethod("GetDoubleValue", &OffersDbAccess::GetDoubleValue)
        .StaticMethod("GetStringValue", &OffersDbAccess::GetStringValue)
        .StaticMethod("EndOffer", [](int id, std::int64_t endTime, bool paid, const std::string& infoText) {
            EndOffer(id, DateTime::FromUnixSeconds(endTime), paid, infoText);
        });
}

} // namespace Game::Marketing::Offers
