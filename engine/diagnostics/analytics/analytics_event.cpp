/*
 * Fills events with attributes and metrics and copies them for later delivery. Both Add methods go
 * through AddPair, which refuses a key already in the map, and return the event for chaining.
 * Clone copies the concrete class with its maps, so a copy can outlive the sender's event.
 */
#include "engine/diagnostics/analytics/analytics_event.h"

#include "platform/text/format.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace OrvelEngine::Analytics
{
namespace
{

template <class T>
void AddPair(EventMap<T>& pairs, std::string_view key, T value)
{
    // For a duplicate, emplace keeps the old entry and reports false. Keys ignore case, so "Level"
    // after "level" throws.
    if (!pairs.emplace(key, std::move(value)).second)
    {
        throw std::invalid_argument(Format("An item with the same key has already been added. Key: {0}", key));
    }
}

} // namespace

BaseAnalyticsEvent& BaseAnalyticsEvent::AddAttribute(std::string_view key, std::string_view value)
{
    AddPair(attributes, key, EventText(value));
    return *this;
}

BaseAnalyticsEvent& BaseAnalyticsEvent::AddMetric(std::string_view key, double value)
{
    AddPair(metrics, key, value);
    return *this;
}

void BaseAnalyticsEvent::Describe(Type<BaseAnalyticsEvent>& type)
{
    type.Method("AddAttribute", &BaseAnalyticsEvent::AddAttribute).Method("AddMetric", &BaseAnalyticsEvent::AddMetric);
}

std::string AnalyticsEvent::ToString() const
{
    return Format("AnalyticsEvent \"{0}\"", name);
}

std::shared_ptr<BaseAnalyticsEvent> AnalyticsEvent::Clone() const
{
    return std::allocate_shared<AnalyticsEvent>(PoolAllocator<AnalyticsEvent>(), *this);
}

void AnalyticsEvent::Describe(Type<AnalyticsEvent>& type)
{
    type.Base<BaseAnalyticsEvent>().Constructor<std::string>().Property("Name", &AnalyticsEvent::Name);
}

PurchaseAnalyticsEvent::PurchaseAnalyticsEvent(std::shared_ptr<const PaymentSystem::IInAppProduct> product)
    : product(std::move(product))
{
    // Needs `this->`, because the plain name means the parameter, which has been moved from and is
    // null by now.
    if (!this->product)
    {
        throw std::invalid_argument("product");
    }
}

std::shared_ptr<BaseAnalyticsEvent> PurchaseAnalyticsEvent::Clone() const
{
    // The copy shares the product with the original; only the pointer to it is duplicated.
    return std::make_shared<PurchaseAnalyticsEvent>(*this);
}

} // namespace OrvelEngine::Analytics
