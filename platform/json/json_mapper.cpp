#include "platform/json/json_mapper.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <cmath>

namespace Platform
{
namespace
{

constexpr size_t MaxQuotedLength = 60;

[[noreturn]] void ThrowMismatch(const Json& json, std::string_view expected)
{
    throw JsonError(Format("{0} is not {1}", Utf8::Substring(DumpJson(json), 0, MaxQuotedLength), expected));
}

template <class T>
T Require(const std::optional<T>& value, const Json& json, std::string_view expected)
{
    if (!value)
    {
        ThrowMismatch(json, expected);
    }
    return *value;
}

/// A text, number or flag as text; empty for anything else. Whole numbers have no decimals.
std::string ScalarText(const Json& json)
{
    switch (json.type())
    {
    case Json::value_t::string:
        return json.get<std::string>();
    case Json::value_t::boolean:
        return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
        return ToText(json.get<int64_t>());
    case Json::value_t::number_unsigned:
        return ToText(json.get<uint64_t>());
    case Json::value_t::number_float: {
        const double number = json.get<double>();
        return ToText(number, number == std::floor(number) ? "F0" : "");
    }
    default:
        return {};
    }
}

/// Only 0, false and the enumerations' zero are defaults; null is handled apart. An empty text is a value: left
/// out, it would read back as whatever the model starts with.
bool IsDefault(const Json& json)
{
    return json.is_boolean() ? !json.get<bool>() : json.is_number() && json.get<double>() == 0;
}

} // namespace

JsonMapper::JsonMapper(const Json* source, Json* target, const JsonOptions& options)
    : source(source), target(target), options(options)
{
}

JsonMapper JsonMapper::Reading(const Json& source, const JsonOptions& options)
{
    if (!source.is_object() && !source.is_null())
    {
        ThrowMismatch(source, "an object");
    }
    return {&source, nullptr, options};
}

JsonMapper JsonMapper::Writing(Json& target, const JsonOptions& options)
{
    target = Json::object();
    return {nullptr, &target, options};
}

JsonMapper& JsonMapper::OmitDefaults()
{
    modelOmitsDefaults = true;
    return *this;
}

JsonMapper& JsonMapper::Custom(std::string_view name, const std::function<void(const Json&)>& read,
                               const std::function<Json()>& write, JsonWrite when)
{
    if (IsReading() && read)
    {
        auto reader = std::cref(read);
        Take(name, &reader, [](const Json& json, void* erased, const JsonOptions&) {
            (*static_cast<decltype(reader)*>(erased))(json);
        });
    }
    else if (!IsReading() && write)
    {
        Put(name, write(), when, false);
    }
    return *this;
}

void JsonMapper::Put(std::string_view name, Json value, JsonWrite when, bool nullable)
{
    if (when == JsonWrite::AsOptionsSay)
    {
        const JsonWrite otherwise = options.omitNulls ? JsonWrite::UnlessNull : JsonWrite::Always;
        when = options.omitDefaults || modelOmitsDefaults ? JsonWrite::UnlessDefault : otherwise;
    }
    const bool omitted =
        value.is_null() ? when != JsonWrite::Always : when == JsonWrite::UnlessDefault && !nullable && IsDefault(value);
    if (!omitted)
    {
        (*target)[std::string(name)] = std::move(value);
    }
}

bool JsonMapper::Take(std::string_view name, void* value, Reader read)
{
    const Json* member = FindJsonMember(*source, name);
    if (member == nullptr)
    {
        return false;
    }
    try
    {
        read(*member, value, options);
    }
    catch (const JsonError& error)
    {
        throw JsonError(Format("{0}: {1}", name, error.what()));
    }
    return true;
}

namespace JsonDetail
{

int64_t ReadInteger(const Json& json, int64_t min, int64_t max)
{
    const int64_t number = Require(Strings::ParseInt64(ScalarText(json)), json, "an integer");
    if (number < min || number > max)
    {
        ThrowMismatch(json, Format("an integer from {0} to {1}", min, max));
    }
    return number;
}

uint64_t ReadUnsigned(const Json& json)
{
    return Require(Strings::ParseUInt64(ScalarText(json)), json, "an unsigned integer");
}

void Read(const Json& json, bool& value)
{
    value = json.is_number() ? json.get<double>() != 0 : Require(Strings::ParseBool(ScalarText(json)), json, "a flag");
}

void Read(const Json& json, float& value)
{
    double number = 0;
    Read(json, number);
    value = static_cast<float>(number);
}

void Read(const Json& json, double& value)
{
    value = json.is_number() ? json.get<double>() : Require(Strings::ParseDouble(ScalarText(json)), json, "a number");
}

void Read(const Json& json, std::string& value)
{
    if (json.is_structured())
    {
        ThrowMismatch(json, "a text");
    }
    value = ScalarText(json);
}

void Read(const Json& json, DateTime& value)
{
    value = json.is_number_integer() ? DateTime(json.get<int64_t>())
                                     : Require(DateTime::Parse(ScalarText(json)), json, "a date");
}

void Read(const Json& json, TimeSpan& value)
{
    value = json.is_number_integer() ? TimeSpan(json.get<int64_t>())
                                     : Require(TimeSpan::Parse(ScalarText(json)), json, "a time span");
}

void Read(const Json& json, Json& value)
{
    value = json;
}

const Json::array_t& Elements(const Json& json)
{
    static const Json::array_t none;
    // A Lua table cannot say whether it is an empty list or an empty map, so either passes for both.
    if (json.empty())
    {
        return none;
    }
    if (!json.is_array())
    {
        ThrowMismatch(json, "a list");
    }
    return json.get_ref<const Json::array_t&>();
}

const Json::object_t& Members(const Json& json)
{
    static const Json::object_t none;
    if (json.empty())
    {
        return none;
    }
    if (!json.is_object())
    {
        ThrowMismatch(json, "an object");
    }
    return json.get_ref<const Json::object_t&>();
}

Json WriteFloat(float value)
{
    // Through its shortest text, so that 0.1f is written as 0.1. JSON has no numbers for the
    // infinities and NaN; as texts they still read back.
    const std::string text = ToText(value);
    return std::isfinite(value) ? Json(Strings::ParseDouble(text).value_or(value)) : Json(text);
}

Result<> Guard(const std::function<void()>& read)
{
    try
    {
        read();
        return {};
    }
    catch (const JsonError& error)
    {
        return Failure{error.what()};
    }
    catch (const Json::exception& error)
    {
        return Failure{error.what()};
    }
}

} // namespace JsonDetail
} // namespace Platform
