#pragma once

#include "engine/core/vocabulary.h"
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

/// Text attributes and numeric metrics, each in order of addition, under keys that ignore case.
/// Providers tell the kinds of event apart with dynamic_cast.
class BaseAnalyticsEvent : public virtual Object
{
public:
    /// Both throw std::invalid_argument for a key that their own map already holds.
    BaseAnalyticsEvent& AddAttribute(std::string_view key, std::string_view value);
    BaseAnalyticsEvent& AddMetric(std::string_view key, double value);

    const IgnoreCaseMap<std::string>& Attributes() const { return attributes; }
    const IgnoreCaseMap<double>& Metrics() const { return metrics; }

    virtual std::shared_ptr<BaseAnalyticsEvent> Clone() const = 0;

    static void Describe(Type<BaseAnalyticsEvent>& type);

private:
    IgnoreCaseMap<std::string> attributes;
    IgnoreCaseMap<double> metrics;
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
