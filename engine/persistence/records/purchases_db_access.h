#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::DataAccessLayer
{

/// The record of completed store purchases.
class PurchasesDbAccess
{
public:
    void AddPurchase(std::string_view iapName);
    /// Records the purchase with the store's transaction id, in one transaction, unless that id is recorded already.
    /// False when it was, or when the write failed.
    bool AddPurchaseOnce(std::string_view iapName, std::string_view paymentId);
    int GetPurchasesCount() const;
    int GetPurchasesCountByName(std::string_view iapName) const;

    /// One product id for each purchase.
    std::vector<std::string> GetPurchasedProducts() const;

    /// With fractions of a day; 0 when nothing was ever bought, and when the clock is set before the newest purchase.
    double GetDaysSinceLastPurchase() const;
};

} // namespace OrvelEngine::DataAccessLayer
