#pragma once

#include "platform/core/object.h"

#include <string>

namespace OrvelEngine::PaymentSystem
{

/// A product of the store, as those who report a purchase see it.
class IInAppProduct : public virtual Object
{
public:
    /// The store's id of the product.
    virtual std::string Sku() const = 0;
};

} // namespace OrvelEngine::PaymentSystem
