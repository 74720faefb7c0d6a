#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/block_pool.h"
#include "platform/core/object.h"
#include "platform/text/maps.h"

#include <memory>
#include <string>
#include <string_view>

namespace OrvelEngine::PaymentSystem
{
class IInAppProduct;
}

namespace OrvelEngine::Analytics
{

/// The texts of an event, from the block pool, as its entries are: an event made, copied and sent again and again
/// takes nothing from the heap.
using EventText = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;
template <class Mapped>
using EventMap = OrderedMap<EventText, Mapped, IgnoreCaseHash, IgnoreCaseEqual, PoolAllocator>;

/// Text attributes and numeric metrics, each in order of addition, under keys that ignore case.
/// Providers tell the kinds of event apart with dynamic_cast.
class BaseAnalyticsEvent : public virtual Object
{
public:
    /// Both throw std::invalid_argument for a key that their own map already holds.
    BaseAnalyticsEvent& AddAttribute(std::string_view key, std::string_view value);
    BaseAnalyticsEvent& AddMetric(std::string_view key, double value);

    const EventMap<EventText>& Attributes() const { return attributes; }
    const EventMap<double>& Metrics() const { return metrics; }

    virtual std::shared_ptr<BaseAnalyticsEvent> Clone() const = 0;

    static void Describe(Type<BaseAnalyticsEvent>& type);

private:
    EventMap<EventText> attributes;
    EventMap<double> metrics;
};

/// A named event: `analytics->Send(AnalyticsEvent("level_up").AddMetric("level", 3));`.
class AnalyticsEvent final : public BaseAnalyticsEvent
{
public:
    explicit AnalyticsEvent(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    std::string ToString() const override;
    std::shared_ptr<BaseAnalyticsEvent> Clone() const override;

    static void Describe(Type<AnalyticsEvent>& type);

private:
    std::string name;
};

/// A validated purchase.
class PurchaseAnalyticsEvent final : public BaseAnalyticsEvent
{
public:
    /// Throws std::invalid_argument without a product.
    explicit PurchaseAnalyticsEvent(std::shared_ptr<const PaymentSystem::IInAppProduct> product);

    const PaymentSystem::IInAppProduct& Product() const { return *product; }
    std::string ToString() const override { return "PurchaseAnalyticsEvent"; }
    std::shared_ptr<BaseAnalyticsEvent> Clone() const override;

private:
    std::shared_ptr<const PaymentSystem::IInAppProduct> product;
};

} // namespace OrvelEngine::Analytics
