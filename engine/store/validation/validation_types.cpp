/*
 * Turns a status text into a verdict and builds, reads and writes the queued entry that carries a
 * receipt to validation.
 */
#include "engine/store/validation/validation_types.h"

#include "platform/json/json_mapper.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"

#include <charconv>

namespace OrvelEngine::PaymentSystem::Validation
{

ValidationResult ParseValidationResult(std::string_view status)
{
    if (status.empty())
    {
        return ValidationResult::Unknown;
    }
    int number = 0;
    // The number must fill the whole text: "4" gives HackerAttack, "7" and "-1" give Unknown,
    // while "4x" goes on to the name search and ends as Unknown there.
    if (const auto [end, error] = std::from_chars(status.data(), status.data() + status.size(), number);
        error == std::errc() && end == status.data() + status.size())
    {
        return number >= 0 && number <= static_cast<int>(ValidationResult::DuplicatedTransaction)
                   ? static_cast<ValidationResult>(number)
                   : ValidationResult::Unknown;
    }
    // Relies on the enum running from 0 to DuplicatedTransaction without gaps; a value added after
    // it needs this bound and the one above moved.
    for (int value = 0; value <= static_cast<int>(ValidationResult::DuplicatedTransaction); ++value)
    {
        const auto result = static_cast<ValidationResult>(value);
        if (Strings::EqualsIgnoreCase(EnumName(result), status))
        {
            return result;
        }
    }
    return ValidationResult::Unknown;
}

ValidationRequestModel::ValidationRequestModel(std::string iapId, std::string sku, std::string pid,
                                               std::optional<Json> rcdict, std::optional<std::string> rcb64,
                                               std::optional<AttributionMap> attribution)
    : IapId(std::move(iapId)), Sku(std::move(sku)), PaymentId(std::move(pid)), ReceiptDict(std::move(rcdict)),
      ReceiptBase64(std::move(rcb64)), Attribution(std::move(attribution))
{
}

// Without a transaction the id and sku stay empty and the attribution unset; a missing payment id
// becomes an empty string.
ValidationRequestModel::ValidationRequestModel(const PaymentResult& result)
{
    if (const auto& transaction = result.Transaction())
    {
        IapId = transaction->Id();
        Sku = transaction->Sku();
        Attribution = transaction->Attribution();
    }
    if (result.ReceiptDict())
    {
        ReceiptDict = *result.ReceiptDict();
    }
    ReceiptBase64 = result.ReceiptBase64();
    PaymentId = result.PaymentId().value_or(std::string());
}

// The dictionary form wins when both forms are present.
Json ValidationRequestModel::Receipt() const
{
    if (ReceiptDict)
    {
        return *ReceiptDict;
    }
    return ReceiptBase64 ? Json(*ReceiptBase64) : Json();
}

// These keys are the queue file's format, so renaming one would cut off entries already saved.
// "verdict" appears only once an answer has arrived.
void ValidationRequestModel::MapJson(JsonMapper& json)
{
    json.Member("iapId", IapId, JsonWrite::Always)
        .Member("sku", Sku, JsonWrite::Always)
        .Member("pid", PaymentId, JsonWrite::Always)
        .Member("rcdict", ReceiptDict, JsonWrite::Always)
        .Member("rcb64", ReceiptBase64, JsonWrite::Always)
        .Member("attribution", Attribution, JsonWrite::Always)
        .Member("verdict", Verdict, JsonWrite::UnlessNull);
}

} // namespace OrvelEngine::PaymentSystem::Validation
