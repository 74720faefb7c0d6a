#pragma once

#include "engine/store/payment_types.h"

#include <optional>
#include <string>

namespace Platform
{
class Text;
}

namespace OrvelEngine::PaymentSystem
{

/// A product of the store, as the store described it. Windows show its price through `SetLocalizedPrice`.
class IInAppProduct : public virtual Object
{
public:
    /// The store's id of the product.
    virtual std::string Sku() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    /// The store's formatted price, currency sign included.
    virtual const std::string& LocalizedPrice() const = 0;
    /// Shows the price in `text`; a currency sign that its font lacks becomes the currency's code.
    virtual void SetLocalizedPrice(Platform::Text& text) const = 0;
    virtual InAppProductType Type() const = 0;
    /// ISO 4217.
    virtual const std::string& PriceCurrencyCode() const = 0;
    /// In whole currency units.
    virtual std::optional<float> Price() const = 0;
};

class IConsumableProduct : public virtual IInAppProduct
{
};

class INonConsumableProduct : public virtual IInAppProduct
{
public:
    virtual bool Purchased() const = 0;
    virtual void SetPurchased() = 0;
};

class ISubscription : public virtual IInAppProduct
{
public:
    virtual const std::string& FreeTrialPeriod() const = 0;
    virtual const std::string& SubscriptionPeriod() const = 0;
    virtual SubscriptionPaymentMode IntroductoryMode() const = 0;
    virtual const std::string& IntroductoryPricePeriod() const = 0;
    virtual std::int32_t IntroductoryPriceCycles() const = 0;
    virtual const std::string& LocalizedIntroductoryPrice() const = 0;
    virtual float IntroductoryPrice() const = 0;
};

/// A product made by the store platform from the store's details; read-only for everybody else.
class BaseInAppProduct : public virtual IInAppProduct
{
public:
    BaseInAppProduct(std::string sku, std::string title, std::string description, std::string localizedPrice,
                     InAppProductType type, std::string currencyCode, std::optional<float> price);

    std::string Sku() const override { return sku; }
    const std::string& Title() const override { return title; }
    const std::string& Description() const override { return description; }
    const std::string& LocalizedPrice() const override { return localizedPrice; }
    void SetLocalizedPrice(Platform::Text& text) const override;
    InAppProductType Type() const override { return type; }
    const std::string& PriceCurrencyCode() const override { return currencyCode; }
    std::optional<float> Price() const override { return price; }

    std::string ToString() const override { return sku; }

    /// The number of a price with its digit groups and decimal mark: "(\d+[\d., \u00A0]*\d)".
    static const char* LocalizedPricePattern();

private:
    std::string sku;
    std::string title;
    std::string description;
    std::string localizedPrice;
    InAppProductType type;
    std::string currencyCode;
    std::optional<float> price;
};

class ConsumableProduct final : public BaseInAppProduct, public IConsumableProduct
{
public:
    using BaseInAppProduct::BaseInAppProduct;
};

class NonConsumableProduct final : public BaseInAppProduct, public INonConsumableProduct
{
public:
    using BaseInAppProduct::BaseInAppProduct;

    bool Purchased() const override { return purchased; }
    void SetPurchased() override { purchased = true; }

private:
    bool purchased = false;
};

class Subscription final : public BaseInAppProduct, public ISubscription
{
public:
    Subscription(std::string sku, std::string title, std::string description, std::string localizedPrice,
                 InAppProductType type, std::string currencyCode, std::optional<float> price,
                 std::string freeTrialPeriod, std::string subscriptionPeriod);

    const std::string& FreeTrialPeriod() const override { return freeTrialPeriod; }
    const std::string& SubscriptionPeriod() const override { return subscriptionPeriod; }
    SubscriptionPaymentMode IntroductoryMode() const override { return introductoryMode; }
    const std::string& IntroductoryPricePeriod() const override { return introductoryPricePeriod; }
    std::int32_t IntroductoryPriceCycles() const override { return introductoryPriceCycles; }
    const std::string& LocalizedIntroductoryPrice() const override { return localizedIntroductoryPrice; }
    float IntroductoryPrice() const override { return introductoryPrice; }

    void SetIntroductoryPeriod(SubscriptionPaymentMode mode, std::string pricePeriod, std::int32_t cycles,
                               std::string localizedPrice, float price);

private:
    std::string freeTrialPeriod;
    std::string subscriptionPeriod;
    SubscriptionPaymentMode introductoryMode = SubscriptionPaymentMode::NotAvailable;
    std::string introductoryPricePeriod;
    std::int32_t introductoryPriceCycles = 0;
    std::string localizedIntroductoryPrice;
    float introductoryPrice = 0;
};

namespace Internal
{

/// A SKU that the game declared before the store has described it.
class RegisteredProduct : public virtual Object
{
public:
    RegisteredProduct(std::string sku, InAppProductType type) : sku(std::move(sku)), type(type) {}

    const std::string& Sku() const { return sku; }
    InAppProductType Type() const { return type; }

private:
    std::string sku;
    InAppProductType type;
};

} // namespace Internal

} // namespace OrvelEngine::PaymentSystem
