/*
 * Records purchases and answers questions about them through the shared data requester, by named
 * queries and two statements written out here. Single figures pass through FirstCell, which gives
 * zero when there is no row or the cell does not convert.
 */
#include "engine/persistence/records/purchases_db_access.h"

#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"

#include <algorithm>

namespace OrvelEngine::DataAccessLayer
{

namespace
{

template <class T>
T FirstCell(const ColumnTable& table, std::string_view column)
{
    const auto& cells = ColumnOf(table, column);
    return cells.empty() ? T{} : cells.front().As<T>().value_or(T{});
}

} // namespace

void PurchasesDbAccess::AddPurchase(std::string_view iapName)
{
    DataRequesterLocal::Instance()->ExecuteNamed("AddPurchase", iapName);
}

bool PurchasesDbAccess::AddPurchaseOnce(std::string_view iapName, std::string_view paymentId)
{
    DataRequesterLocal* data = DataRequesterLocal::Instance();
    TransactionScope transaction;
    // The lookup shares the transaction with both writes, so the id and its purchase are recorded
    // together or not at all.
    if (FirstCell<int>(data->GetNamedData("PurchaseIdFind", paymentId), "result") > 0)
    {
        return false;
    }
    if (!data->ExecuteNamed("PurchaseIdAdd", paymentId) || !data->ExecuteNamed("AddPurchase", iapName))
    {
        // Undoes the id if only the purchase failed; otherwise a retry with the same id would be
        // taken for a repeat.
        transaction.Rollback();
        return false;
    }
    return transaction.Commit();
}

int PurchasesDbAccess::GetPurchasesCount() const
{
    return FirstCell<int>(DataRequesterLocal::Instance()->GetNamedData("GetPurchasesCount"), "result");
}

int PurchasesDbAccess::GetPurchasesCountByName(std::string_view iapName) const
{
    return FirstCell<int>(DataRequesterLocal::Instance()->GetNamedData("GetPurchasesCountByName", iapName), "result");
}

std::vector<std::string> PurchasesDbAccess::GetPurchasedProducts() const
{
    return TextsOf(DataRequesterLocal::Instance()->GetDataByQuery("SELECT iap_name AS result FROM purchases"),
                   "result");
}

double PurchasesDbAccess::GetDaysSinceLastPurchase() const
{
    // The database's 'now' is the platform's clock, which a test or the player may set back before the newest
    // purchase.
    constexpr auto query = "SELECT (strftime('%s', 'now')-MAX(complete_date))/86400.0 AS data FROM purchases";
    // With no purchases MAX is NULL, which ends as 0. A purchase 129600 seconds ago gives 1.5, as
    // the real divisor keeps the fraction.
    return std::max(0.0, FirstCell<double>(DataRequesterLocal::Instance()->GetDataByQuery(query), "data"));
}

} // namespace OrvelEngine::DataAccessLayer
