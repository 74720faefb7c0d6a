#include "engine/store/paid_orders.h"

#include "engine/persistence/data_requester_local.h"

namespace OrvelEngine::PaymentSystem
{

bool PaidOrders::Kept()
{
    return DataRequesterLocal::Instance() != nullptr;
}

bool PaidOrders::IsPaid(std::string_view orderId)
{
    DataRequesterLocal* const data = DataRequesterLocal::Instance();
    if (orderId.empty() || !data)
    {
        return false;
    }
    const ColumnTable table = data->GetNamedData("PaidOrderFind", orderId);
    const auto& cells = ColumnOf(table, "result");
    return !cells.empty() && cells.front().As<int>().value_or(0) > 0;
}

bool PaidOrders::Add(std::string_view orderId, std::string_view sku)
{
    DataRequesterLocal* const data = DataRequesterLocal::Instance();
    return data && !orderId.empty() && data->ExecuteNamed("PaidOrderAdd", orderId, sku);
}

} // namespace OrvelEngine::PaymentSystem
