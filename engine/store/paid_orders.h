#pragma once

#include <string_view>

namespace OrvelEngine::PaymentSystem
{

/// The store's order ids of the purchases whose rewards are paid, kept in the save's table `paid_orders`; a purchase
/// that the store gave no order id is kept under a digest of its token instead. An order is added in the same
/// transaction as its reward, so a process that ends at any point leaves either both or neither.
class PaidOrders
{
public:
    /// Whether there is a save to hold them; without one nothing is marked, and nothing is held.
    static bool Kept();
    /// An empty order id is never held: such a result cannot be told from another.
    static bool IsPaid(std::string_view orderId);
    /// False when the database refused the write.
    static bool Add(std::string_view orderId, std::string_view sku);
};

} // namespace OrvelEngine::PaymentSystem
