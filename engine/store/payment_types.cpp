/*
 * Carries the outcome of a purchase to its listeners and the log, and puts a purchase's
 * attribution on analytics events. A result starts from a state and, where there is one, a
 * transaction; the chained setters then add the order id, the receipt and the restored mark. The
 * two receipt forms are stored apart, and Receipt picks between them for ToString.
 * SendWithAttribution runs AddAttribution on the event before sending it.
 */
#include "engine/store/payment_types.h"

#include "engine/core/logger.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "platform/json/json.h"
#include "platform/text/enum_names.h"

#include <stdexcept>

namespace OrvelEngine::PaymentSystem
{

PaymentResult::PaymentResult(std::shared_ptr<IPaymentTransaction> transaction, PaymentState state)
    : transaction(std::move(transaction)), state(state)
{
}

PaymentResult::PaymentResult(PaymentState state) : state(state) {}

PaymentResult::~PaymentResult() = default;

Json PaymentResult::Receipt() const
{
    if (receiptDict)
    {
        return *receiptDict;
    }
    return receiptBase64 ? Json(*receiptBase64) : Json();
}

PaymentResult& PaymentResult::SetRestored(bool value)
{
    restored = value;
    return *this;
}

PaymentResult& PaymentResult::SetPaymentId(std::optional<std::string> value)
{
    // After any call PaymentId holds a value: none gives the log line " Id: null", while an id
    // that was never set, or is empty, gets no line.
    paymentId = value ? std::move(*value) : std::string("null");
    return *this;
}

PaymentResult& PaymentResult::SetReceipt(Json receipt)
{
    receiptDict = std::make_shared<const Json>(std::move(receipt));
    return *this;
}

PaymentResult& PaymentResult::SetReceipt(std::string base64)
{
    receiptBase64 = std::move(base64);
    return *this;
}

std::string PaymentResult::ToString() const
{
    std::string text = "PaymentResult: ";
    if (!transaction)
    {
        return text + EnumName(state);
    }
    text += transaction->Id() + "\n";
    text += " SKU: " + transaction->Sku() + "\n";
    text += " PayState: " + EnumName(state) + "\n";
    if (paymentId && !paymentId->empty())
    {
        text += " Id: " + *paymentId + "\n";
    }
    if (restored)
    {
        text += " Restored: True\n";
    }
    if (HasReceipt())
    {
        // Receipt returns a copy, so masking the token below leaves the stored receipt whole.
        Json receipt = Receipt();
        if (receipt.is_object())
        {
            if (auto token = receipt.find("purchaseToken"); token != receipt.end() && token->is_string())
            {
                *token = MaskToken(token->get<std::string>());
            }
        }
        text += " Receipt: " + DumpJson(receipt) + "\n";
    }
    // The transaction's lines are in the text by now and each line ends in a newline, so this
    // takes off only the last newline.
    text.pop_back();
    return text;
}

std::string MaskToken(std::string_view token)
{
    constexpr std::size_t shown = 4;
    // Eight characters or fewer give the mark alone, since four shown would be half the token or
    // more: "abcdefgh" becomes "***", "abcdefghi" becomes "abcd***".
    if (token.size() <= shown * 2)
    {
        return "***";
    }
    return std::string(token.substr(0, shown)) + "***";
}

void AddAttribution(Analytics::BaseAnalyticsEvent& event, const std::optional<AttributionMap>& attribution)
{
    if (!attribution)
    {
        return;
    }
    for (const auto& [key, value] : *attribution)
    {
        if (!event.Attributes().contains(key))
        {
            event.AddAttribute(key, value);
        }
    }
}

void SendWithAttribution(Analytics::IAnalyticsManager* analytics, Analytics::BaseAnalyticsEvent& event,
                         const std::optional<AttributionMap>& attribution)
{
    // Without analytics the event stays as it was, with no pairs added.
    if (!analytics)
    {
        return;
    }
    AddAttribution(event, attribution);
    try
    {
        analytics->Send(event);
    }
    catch (const std::invalid_argument& repeated)
    {
        // A pair of a saved purchase, which may name any key, that repeats one of the keys that the analytics adds to
        // every event: the event is lost, and its purchase or receipt is not held up by it.
        Logging::ConsoleLogger("PaymentSystem").ErrorFormat("{0} is not sent: {1}", event.ToString(), repeated.what());
    }
}

} // namespace OrvelEngine::PaymentSystem
