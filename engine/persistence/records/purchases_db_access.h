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
    int GetPurchasesCount() const;
    int GetPurchasesCountByName(std::string_view iapName) const;

    /// One product id for each purchase.
    std::vector<std::string> GetPurchasedProducts() const;

    /// With fractions of a day; 0 when nothing was ever bought.
    double GetDaysSinceLastPurchase() const;
};

} // namespace OrvelEngine::DataAccessLayer
