/*
 * Moves a model's members to and from JSON by name, in one of four modes: reading a tree, reading
 * a view, filling a tree or streaming text. A mapper gets its mode from the factory that makes it,
 * and Custom and the header's templates branch on it. On reading, a member is looked up and passed
 * to a type-erased reader, which ends in one of the Read functions below. On writing, Omitted
 * first decides from the value's shape whether the member appears. Mismatches travel as JsonError,
 * gain the member's name at each level and become a Failure in Guard.
 */
#include "platform/json/json_mapper.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Platform
{
namespace
{

// Keeps messages short: the value is dumped whole and then cut, so a big list doesn't fill the
// error.
constexpr size_t MaxQuotedLength = 60;

[[noreturn]] void ThrowMismatch(const Json& json, std::string_view expected)
{
    throw JsonError(Format("{0} is not {1}", Utf8::Substring(DumpJson(json), 0, MaxQuotedLength), expected));
}

[[noreturn]] void ThrowMismatch(JsonView json, std::string_view expected)
{
    ThrowMismatch(json.ToTree(), expected);
}

// Passes on the parsed value or throws. In this overload the view becomes a tree only on failure,
// to be quoted in the message.
template <class T>
T Require(const std::optional<T>& value, JsonView json, std::string_view expected)
{
    if (!value)
    {
        ThrowMismatch(json, expected);
    }
    return *value;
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
        // 12.0 becomes "12", which the integer parsers can read, while 12.5 keeps its decimals.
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
    // Null passes as an object without members: FindJsonMember finds nothing in it, so each member
    // counts as missing.
    if (!source.is_object() && !source.is_null())
    {
        ThrowMismatch(source, "an object");
    }
    return {&source, nullptr, options};
}

JsonMapper JsonMapper::Reading(JsonView source, const JsonOptions& options)
{
    if (!source.IsObject() && !source.IsNull())
    {
        ThrowMismatch(source, "an object");
    }
    JsonMapper mapper(nullptr, nullptr, options);
    mapper.view = source;
    return mapper;
}

JsonMapper JsonMapper::Writing(Json& target, const JsonOptions& options)
{
    // Drops what the target held, and makes a model that writes no members come out as {} instead
    // of null.
    target = Json::object();
    return {nullptr, &target, options};
}

JsonMapper JsonMapper::Writing(JsonTextWriter& writer, const JsonOptions& options)
{
    // The object must already be begun, and the caller ends it. Only a pointer to the writer is
    // kept, so the writer must outlive the mapper.
    JsonMapper mapper(nullptr, nullptr, options);
    mapper.writer = &writer;
    return mapper;
}

JsonMapper& JsonMapper::OmitDefaults()
{
    modelOmitsDefaults = true;
    return *this;
}

JsonMapper& JsonMapper::Custom(std::string_view name, const std::function<void(const Json&)>& read,
                               const std::function<Json()>& write, JsonWrite when)
{
    // Reading with an empty `read` matches none of the branches and does nothing. The result of
    // Take is not used either, so a missing custom member keeps its value even with resetMissing.
    if (IsReading() && read)
    {
        // The address of a const function doesn't convert to void*, but that of this wrapper does.
        // It lives on the stack, which is enough because Take calls back before it returns.
        auto reader = std::cref(read);
        if (view)
        {
            TakeView(name, &reader, [](JsonView json, void* erased, const JsonOptions&) {
                (*static_cast<decltype(reader)*>(erased))(json.ToTree());
            });
        }
        else
        {
            Take(name, &reader, [](const Json& json, void* erased, const JsonOptions&) {
                (*static_cast<decltype(reader)*>(erased))(json);
            });
        }
    }
    else if (writer != nullptr && write)
    {
        // write() runs before the check for omission, so it is called even for a member that is
        // then left out.
        StreamTree(name, write(), when, false);
    }
    else if (!IsReading() && write)
    {
        Put(name, write(), when, false);
    }
    return *this;
}

bool JsonMapper::Omitted(JsonDetail::Shape shape, JsonWrite when, bool nullable) const
{
    if (when == JsonWrite::AsOptionsSay)
    {
        const JsonWrite otherwise = options.omitNulls ? JsonWrite::UnlessNull : JsonWrite::Always;
        // A choice made for the member itself wins over the options and OmitDefaults; among those,
        // leaving out defaults goes before leaving out nulls.
        when = options.omitDefaults || modelOmitsDefaults ? JsonWrite::UnlessDefault : otherwise;
    }
    // With UnlessDefault, a plain 0 is left out, an optional holding 0 is written, and an empty
    // optional has the shape Null and is left out. UnlessNull drops only the last.
    return shape == JsonDetail::Shape::Null
               ? when != JsonWrite::Always
               : when == JsonWrite::UnlessDefault && !nullable && shape == JsonDetail::Shape::Zero;
}

// A name put twice keeps its first place and takes the last value. StreamKey has to notice that
// case, because text already written can't be changed that way.
void JsonMapper::Put(std::string_view name, Json value, JsonWrite when, bool nullable)
{
    if (!Omitted(JsonDetail::ShapeOf(value), when, nullable))
    {
        (*target)[std::string(name)] = std::move(value);
    }
}

void JsonMapper::StreamTree(std::string_view name, const Json& value, JsonWrite when, bool nullable)
{
    if (!Omitted(JsonDetail::ShapeOf(value), when, nullable))
    {
        StreamKey(name);
        writer->Tree(value);
    }
}

void JsonMapper::StreamKey(std::string_view name)
{
    // Positions are stored rather than string views, because the text may move in memory as it
    // grows.
    const size_t start = writer->Key(name);
    const std::string_view text = writer->Text();
    const std::string_view key = text.substr(start, text.size() - 1 - start);
    for (uint32_t index = 0; index < writtenKeys; ++index)
    {
        if (text.substr(keys[index].start, keys[index].length) == key)
        {
            // Failing makes WriteJsonText throw the streamed text away and dump the tree instead.
            // Names are compared within one mapper, so a nested model may reuse a name of its
            // parent.
            writer->Fail();
        }
    }
    if (writtenKeys == keys.size())
    {
        // Too many to check: the tree writes this model.
        writer->Fail();
        return;
    }
    keys[writtenKeys++] = {static_cast<uint32_t>(start), static_cast<uint32_t>(key.size())};
}

// Returns whether the member was present; a member that is present but unreadable throws. Member
// resets a missing value on false.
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
        // Each level puts its name in front as the exception passes, so a bad "id" inside "hero"
        // reads: hero: id: "x" is not an integer. List elements add no index.
        throw JsonError(Format("{0}: {1}", name, error.what()));
    }
    return true;
}

bool JsonMapper::TakeView(std::string_view name, void* value, ViewReader read)
{
    const JsonView member = view.Find(name);
    if (!member)
    {
        return false;
    }
    try
    {
        read(member, value, options);
    }
    catch (const JsonError& error)
    {
        throw JsonError(Format("{0}: {1}", name, error.what()));
    }
    return true;
}

namespace JsonDetail
{

Shape ShapeOf(const Json& json)
{
    // Null is tested first, since IsDefault would report it as an ordinary value.
    return json.is_null() ? Shape::Null : (IsDefault(json) ? Shape::Zero : Shape::Other);
}

int64_t ReadInteger(const Json& json, int64_t min, int64_t max)
{
    int64_t number = 0;
    // The library counts unsigned numbers as integers too, so they are excluded here and checked
    // against the int64_t maximum below. Larger ones, fractions and texts go through the text
    // parser.
    if (json.is_number_integer() && !json.is_number_unsigned())
    {
        number = json.get<int64_t>();
    }
    else if (json.is_number_unsigned() && json.get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()})
    {
        number = static_cast<int64_t>(json.get<uint64_t>());
    }
    else
    {
        number = Require(Strings::ParseInt64(ScalarText(json)), json, "an integer");
    }
    // Callers cast the result to the member's type, so this check is what prevents wrapping: 300
    // for an int8_t is refused as not from -128 to 127.
    if (number < min || number > max)
    {
        ThrowMismatch(json, Format("an integer from {0} to {1}", min, max));
    }
    return number;
}

uint64_t ReadUnsigned(const Json& json)
{
    if (json.is_number_unsigned())
    {
        return json.get<uint64_t>();
    }
    // A signed number comes here as text, so -1 is parsed as "-1" and not wrapped to a huge value.
    return Require(Strings::ParseUInt64(ScalarText(json)), json, "an unsigned integer");
}

void Read(const Json& json, bool& value)
{
    // A number other than 0 is true, so 0.5 and -1 are as well.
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
    // Only lists and objects are refused; null is not structured and gives an empty text.
    if (json.is_structured())
    {
        ThrowMismatch(json, "a text");
    }
    if (json.is_string())
    {
        // Into the room the text has.
        value = json.get_ref<const std::string&>();
        return;
    }
    value = ScalarText(json);
}

void Read(const Json& json, DateTime& value)
{
    // A whole number goes straight to the constructor; anything else must parse as a date text.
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
    // Static because a reference is returned. Otherwise the reference points into `json`, which
    // must outlive its use.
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
    // True for null, [] and {}, but not for a text, even an empty one, so "" is refused as an
    // object.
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

int64_t ReadInteger(JsonView json, int64_t min, int64_t max)
{
    if (!json.IsString())
    {
        // Lists and objects need a tree to reach the other overload; other scalars get by with
        // Scalar().
        return json.IsArray() || json.IsObject() ? ReadInteger(json.ToTree(), min, max)
                                                 : ReadInteger(json.Scalar(), min, max);
    }
    const int64_t number = Require(Strings::ParseInt64(json.Text()), json, "an integer");
    // Texts don't pass through the tree overload, so its range check is repeated here.
    if (number < min || number > max)
    {
        ThrowMismatch(json, Format("an integer from {0} to {1}", min, max));
    }
    return number;
}

uint64_t ReadUnsigned(JsonView json)
{
    if (!json.IsString())
    {
        return json.IsArray() || json.IsObject() ? ReadUnsigned(json.ToTree()) : ReadUnsigned(json.Scalar());
    }
    return Require(Strings::ParseUInt64(json.Text()), json, "an unsigned integer");
}

/// Texts are read here; anything else as its tree, which for a number or a flag takes no memory.
template <class T>
void ReadScalar(JsonView json, T& value, std::optional<T> (*parse)(std::string_view), std::string_view expected)
{
    if (json.IsString())
    {
        value = Require(parse(json.Text()), json, expected);
    }
    else
    {
        // The argument is a Json, so this picks the tree overload and doesn't come back here.
        Read(json.IsArray() || json.IsObject() ? json.ToTree() : json.Scalar(), value);
    }
}

void Read(JsonView json, bool& value)
{
    ReadScalar<bool>(json, value, &Strings::ParseBool, "a flag");
}

void Read(JsonView json, float& value)
{
    double number = 0;
    Read(json, number);
    value = static_cast<float>(number);
}

void Read(JsonView json, double& value)
{
    ReadScalar<double>(json, value, &Strings::ParseDouble, "a number");
}

void Read(JsonView json, std::string& value)
{
    if (json.IsString())
    {
        value.assign(json.Text());
        return;
    }
    Read(json.IsArray() || json.IsObject() ? json.ToTree() : json.Scalar(), value);
}

void Read(JsonView json, DateTime& value)
{
    ReadScalar<DateTime>(json, value, &DateTime::Parse, "a date");
}

void Read(JsonView json, TimeSpan& value)
{
    ReadScalar<TimeSpan>(json, value, &TimeSpan::Parse, "a time span");
}

void Read(JsonView json, Json& value)
{
    value = json.ToTree();
}

void CheckElements(JsonView json)
{
    // An empty object passes as a list; ReadList then finds no elements in it.
    if (!json.Empty() && !json.IsArray())
    {
        ThrowMismatch(json, "a list");
    }
}

void CheckMembers(JsonView json)
{
    if (!json.Empty() && !json.IsObject())
    {
        ThrowMismatch(json, "an object");
    }
}

void WriteFloat(JsonTextWriter& writer, float value)
{
    if (!std::isfinite(value))
    {
        // Infinities and NaN take the tree overload, which turns them into texts.
        writer.Tree(WriteFloat(value));
        return;
    }
    // The shortest digits that read back as the float, read as a double; zero loses its sign as in the text.
    std::array<char, 32> digits{};
    // For 0.1f this gives "0.1", read back as the double 0.1; widening the float directly would
    // give 0.10000000149011612.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    double number = 0;
    std::from_chars(digits.data(), written.ptr, number);
    writer.Float(value == 0 ? 0.0 : number);
}

Json WriteFloat(float value)
{
    // Through its shortest text, so that 0.1f is written as 0.1. JSON has no numbers for the
    // infinities and NaN; as texts they still read back.
    const std::string text = ToText(value);
    return std::isfinite(value) ? Json(Strings::ParseDouble(text).value_or(value)) : Json(text);
}

// Takes a plain function and a context, so the handlers stand here once and not in each template
// instance. JsonError and the library's own exceptions become a Failure; others, such as
// std::bad_alloc, pass through.
Result<> Guard(void (*read)(void*), void* context)
{
    try
    {
        read(context);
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
