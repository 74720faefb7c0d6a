#include "engine/store/in_app_product.h"

#include "engine/core/logger.h"
#include "platform/text/utf8.h"
#include "platform/ui/text/text.h"

#include <regex>

namespace OrvelEngine::PaymentSystem
{
namespace
{

constexpr char32_t NoBreakSpace = 0x00A0;
const Logging::ConsoleLogger Log;

/// The pattern over UTF-8 bytes: the no-break space is the two bytes C2 A0.
const std::regex& LocalizedPriceRe()
{
    static const std::regex re("([0-9]+(?:[0-9., ]|\xC2\xA0)*[0-9])");
    return re;
}

} // namespace

BaseInAppProduct::BaseInAppProduct(std::string sku, std::string title, std::string description,
                                   std::string localizedPrice, InAppProductType type, std::string currencyCode,
                                   std::optional<float> price)
    : sku(std::move(sku)), title(std::move(title)), description(std::move(description)),
      localizedPrice(std::move(localizedPrice)), type(type), currencyCode(std::move(currencyCode)), price(price)
{
}

const char* BaseInAppProduct::LocalizedPricePattern()
{
    return "(\\d+[\\d., \\u00A0]*\\d)";
}

void BaseInAppProduct::SetLocalizedPrice(Platform::Text& text) const
{
    bool allShown = true;
    for (const char32_t character : Utf8::Decode(localizedPrice))
    {
        if (character != NoBreakSpace && !text.HasGlyph(character))
        {
            allShown = false;
            break;
        }
    }
    if (allShown)
    {
        text.SetText(localizedPrice);
        return;
    }
    std::smatch match;
    if (!std::regex_search(localizedPrice, match, LocalizedPriceRe()))
    {
        Log.Error("BaseInAppProduct: SetLocalizedPrice. Can't parse localized price \"" + localizedPrice + "\"");
        return;
    }
    text.SetText(match[1].str() + "\xC2\xA0" + currencyCode);
}

Subscription::Subscription(std::string sku, std::string title, std::string description, std::string localizedPrice,
                           InAppProductType type, std::string currencyCode, std::optional<float> price,
                           std::string freeTrialPeriod, std::string subscriptionPeriod)
    : BaseInAppProduct(std::move(sku), std::move(title), std::move(description), std::move(localizedPrice), type,
                       std::move(currencyCode), price),
      freeTrialPeriod(std::move(freeTrialPeriod)), subscriptionPeriod(std::move(subscriptionPeriod))
{
}

void Subscription::SetIntroductoryPeriod(SubscriptionPaymentMode mode, std::string pricePeriod, std::int32_t cycles,
                                         std::string localizedPrice, float price)
{
    introductoryMode = mode;
    introductoryPricePeriod = std::move(pricePeriod);
    introductoryPriceCycles = cycles;
    localizedIntroductoryPrice = std::move(localizedPrice);
    introductoryPrice = price;
}

} // namespace OrvelEngine::PaymentSystem
