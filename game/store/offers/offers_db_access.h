#pragma once

#include "game/store/offers/offer_info.h"
#include "platform/json/json_fwd.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Game::Marketing::Offers
{

class Offer;

/// The offers' rows in the table "offers", through its named queries, and the running offer in the global value
/// "cur_offer_data". Texts reach the queries as escaped literals.
class OffersDbAccess
{
public:
    static constexpr const char* CurrentOfferKey = "cur_offer_data";

    /// The new row's id; -1, after an error line, when it could not be written.
    static int CreateOfferEntry(const OfferInfo& info, int price, const std::string& infoText = {});
    static void StartOffer(int id);
    /// The Unix seconds at which the row's offer started; none before it has.
    static std::optional<std::int64_t> StartTime(int id);
    static void EndOffer(int id, DateTime endTime, bool paid, const std::string& infoText = {});
    /// Paid, and the pack that was bought: its product and price.
    static void EndOffer(int id, DateTime endTime, const std::string& sku, int price, const std::string& infoText = {});

    /// The empty text for none.
    static void SerializeCurrentOffer(const Offer* offer);
    /// Null for none, and after an error line for a text that cannot be read. The offer is filled but not
    /// initialised.
    static std::shared_ptr<Offer> DeserializeCurrentOffer();

    // For the scripts: the first "value" of a query's result.
    static std::optional<int> GetIntValue(const std::string& query);
    static std::optional<double> GetDoubleValue(const std::string& query);
    static std::optional<std::string> GetStringValue(const std::string& query);

    static void Describe(Type<OffersDbAccess>& type);
};

} // namespace Game::Marketing::Offers
