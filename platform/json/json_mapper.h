#pragma once

#include "platform/json/json.h"
#include "platform/json/json_text.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform
{

struct JsonOptions
{
    /// Writing leaves out members that are 0, false (so also an enumeration's zero) or null. Empty texts and lists
    /// are kept.
    bool omitDefaults = false;
    /// Writing leaves out members that are null.
    bool omitNulls = false;
    /// Reading resets members that the text lacks, instead of leaving them as they are.
    bool resetMissing = false;
};

/// When one member is written.
enum class JsonWrite
{
    AsOptionsSay,
    Always,
    UnlessDefault,
    UnlessNull,
};

/// Thrown by a converter or a MapJson to fail the read; the caller gets it as a Result.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Specialise for a type with a JSON form of its own, with `static Json Write(const T&)` and
/// `static void Read(const Json&, T&)`.
template <class T>
struct JsonConverter;

template <class T>
Json ToJson(const T& value, const JsonOptions& options = {});
/// Writes the text of what ToJson makes, without making it.
template <class T>
void WriteJson(JsonTextWriter& writer, const T& value, const JsonOptions& options = {});
/// Like FillFromJson, but throws JsonError; for use inside converters.
template <class T>
void ReadJson(const Json& json, T& value, const JsonOptions& options = {});
template <class T>
void ReadJson(JsonView json, T& value, const JsonOptions& options = {});

namespace JsonDetail
{

template <class T>
concept Converted = requires { sizeof(JsonConverter<T>); };

/// What decides whether a member is left out.
enum class Shape
{
    Null,
    /// 0, false or an enumeration's zero.
    Zero,
    Other,
};

template <class T>
Shape ShapeOf(const T& value);
Shape ShapeOf(const Json& json);

} // namespace JsonDetail

/// Walks a model's members, to read them or to write them. A model lists them once, in wire order:
///
///     void Session::MapJson(JsonMapper& json)   // may be virtual, and may call its base's
///     {
///         json.Member("id", id).Member("rewards", rewards).Member("note", note, JsonWrite::UnlessNull);
///     }
///
/// Members may be numbers, enumerations (as integers), texts, Json, DateTime, TimeSpan, vectors with x
/// and y, other models, and optionals, smart pointers, lists, sets and maps of these. Reading ignores
/// unknown members, replaces lists and maps, and fills nested models in place.
class JsonMapper
{
public:
    static JsonMapper Reading(const Json& source, const JsonOptions& options);
    static JsonMapper Reading(JsonView source, const JsonOptions& options);
    static JsonMapper Writing(Json& target, const JsonOptions& options);
    /// Writes the members straight into an object that `writer` has begun.
    static JsonMapper Writing(JsonTextWriter& writer, const JsonOptions& options);

    /// Lets MapJson end with a fix-up after reading.
    bool IsReading() const { return source != nullptr || static_cast<bool>(view); }
    const JsonOptions& Options() const { return options; }
    /// Leaves defaults out of the members that follow, whatever the caller's options say.
    JsonMapper& OmitDefaults();

    template <class T>
    JsonMapper& Member(std::string_view name, T& value, JsonWrite when = JsonWrite::AsOptionsSay)
    {
        // An optional that holds 0 is not a default.
        constexpr bool Nullable = requires { value.has_value(); };
        if (writer != nullptr)
        {
            Stream(name, value, when, Nullable);
        }
        else if (!IsReading())
        {
            Put(name, ToJson(value, options), when, Nullable);
        }
        else if (!(view ? TakeView(name, &value, &ReadViewErased<T>) : Take(name, &value, &ReadErased<T>)) &&
                 options.resetMissing)
        {
            if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
            {
                value = T();
            }
        }
        return *this;
    }

    /// A member that is written but never read.
    template <class T>
    JsonMapper& Computed(std::string_view name, const T& value, JsonWrite when = JsonWrite::AsOptionsSay)
    {
        if (writer != nullptr)
        {
            Stream(name, value, when, false);
        }
        else if (!IsReading())
        {
            Put(name, ToJson(value, options), when, false);
        }
        return *this;
    }

    /// A member with a conversion of its own. `read` runs only when the member is present. Either may be empty.
    JsonMapper& Custom(std::string_view name, const std::function<void(const Json&)>& read,
                       const std::function<Json()>& write, JsonWrite when = JsonWrite::AsOptionsSay);

private:
    using Reader = void (*)(const Json&, void*, const JsonOptions&);
    using ViewReader = void (*)(JsonView, void*, const JsonOptions&);

    template <class T>
    static void ReadErased(const Json& json, void* value, const JsonOptions& options)
    {
        ReadJson(json, *static_cast<T*>(value), options);
    }

    template <class T>
    static void ReadViewErased(JsonView json, void* value, const JsonOptions& options)
    {
        ReadJson(json, *static_cast<T*>(value), options);
    }

    template <class T>
    void Stream(std::string_view name, const T& value, JsonWrite when, bool nullable)
    {
        if constexpr (JsonDetail::Converted<T>)
        {
            StreamTree(name, ToJson(value, options), when, nullable);
        }
        else if (!Omitted(JsonDetail::ShapeOf(value), when, nullable))
        {
            StreamKey(name);
            WriteJson(*writer, value, options);
        }
    }

    JsonMapper(const Json* source, Json* target, const JsonOptions& options);
    bool Omitted(JsonDetail::Shape shape, JsonWrite when, bool nullable) const;
    void Put(std::string_view name, Json value, JsonWrite when, bool nullable);
    void StreamTree(std::string_view name, const Json& value, JsonWrite when, bool nullable);
    void StreamKey(std::string_view name);
    bool Take(std::string_view name, void* value, Reader read);
    bool TakeView(std::string_view name, void* value, ViewReader read);

    /// Where the names this mapper wrote stand in the writer's text, to find one written twice, which the tree
    /// would hold once.
    struct WrittenKey
    {
        uint32_t start;
        uint32_t length;
    };

    const Json* source;
    Json* target;
    JsonView view;
    JsonTextWriter* writer = nullptr;
    JsonOptions options;
    bool modelOmitsDefaults = false;
    uint32_t writtenKeys = 0;
    std::array<WrittenKey, 40> keys{};
};

namespace JsonDetail
{

/// Scalars are read leniently: "12" and 12.0 are integers, 0 and 1 are flags, a number is a text.
int64_t ReadInteger(const Json& json, int64_t min, int64_t max);
uint64_t ReadUnsigned(const Json& json);
void Read(const Json& json, bool& value);
void Read(const Json& json, float& value);
void Read(const Json& json, double& value);
void Read(const Json& json, std::string& value);
void Read(const Json& json, DateTime& value);
void Read(const Json& json, TimeSpan& value);
void Read(const Json& json, Json& value);
/// Null counts as empty.
const Json::array_t& Elements(const Json& json);
const Json::object_t& Members(const Json& json);

int64_t ReadInteger(JsonView json, int64_t min, int64_t max);
uint64_t ReadUnsigned(JsonView json);
void Read(JsonView json, bool& value);
void Read(JsonView json, float& value);
void Read(JsonView json, double& value);
void Read(JsonView json, std::string& value);
void Read(JsonView json, DateTime& value);
void Read(JsonView json, TimeSpan& value);
void Read(JsonView json, Json& value);
/// Throws unless `json` is a list, an object or empty.
void CheckElements(JsonView json);
void CheckMembers(JsonView json);

Json WriteFloat(float value);
void WriteFloat(JsonTextWriter& writer, float value);
Result<> Guard(void (*read)(void*), void* context);

template <class Read>
Result<> Guard(Read&& read)
{
    return Guard([](void* context) { (*static_cast<std::remove_reference_t<Read>*>(context))(); }, &read);
}

template <class T>
concept Model = requires(T& value, JsonMapper& mapper) { value.MapJson(mapper); };
template <class T>
concept Scalar = requires(const Json& json, T& value) { JsonDetail::Read(json, value); };
template <class T>
concept Nullable = requires(T& value) { value.reset(), *value; };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Coordinates = requires(T& value) { value.x, value.y; };

template <class T>
void MapMembers(T& value, JsonMapper mapper)
{
    if constexpr (Model<T>)
    {
        value.MapJson(mapper);
    }
    else
    {
        mapper.Member("x", value.x, JsonWrite::Always).Member("y", value.y, JsonWrite::Always);
        if constexpr (requires { value.z; })
        {
            mapper.Member("z", value.z, JsonWrite::Always);
        }
    }
}

template <class T>
Shape ShapeOf(const T& value)
{
    if constexpr (Converted<T>)
    {
        return ShapeOf(JsonConverter<T>::Write(value));
    }
    else if constexpr (std::is_same_v<T, Json>)
    {
        return ShapeOf(static_cast<const Json&>(value));
    }
    else if constexpr (Model<T> || Coordinates<T> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>)
    {
        return Shape::Other;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        return value == 0 ? Shape::Zero : Shape::Other;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return static_cast<std::underlying_type_t<T>>(value) == 0 ? Shape::Zero : Shape::Other;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        return value == 0 ? Shape::Zero : Shape::Other;
    }
    else if constexpr (Scalar<T> || std::is_convertible_v<T, std::string_view>)
    {
        return Shape::Other;
    }
    else if constexpr (Nullable<T>)
    {
        return value ? ShapeOf(*value) : Shape::Null;
    }
    else
    {
        return Shape::Other;
    }
}

} // namespace JsonDetail

template <class T>
Json ToJson(const T& value, const JsonOptions& options)
{
    using namespace JsonDetail;
    if constexpr (Converted<T>)
    {
        return JsonConverter<T>::Write(value);
    }
    else if constexpr (Model<T> || Coordinates<T>)
    {
        // One member list serves both directions, so it is not const; writing changes nothing.
        Json object;
        MapMembers(const_cast<T&>(value), JsonMapper::Writing(object, options));
        return object;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return WriteFloat(value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return Json(static_cast<int64_t>(value));
    }
    else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>)
    {
        return Json(value.ToString(std::is_same_v<T, DateTime> ? "o" : "c"));
    }
    else if constexpr (Scalar<T> || std::is_integral_v<T> || std::is_convertible_v<T, std::string_view>)
    {
        return Json(value);
    }
    else if constexpr (Nullable<T>)
    {
        return value ? ToJson(*value, options) : Json();
    }
    else if constexpr (Map<T>)
    {
        Json object = Json::object();
        for (const auto& [key, element] : value)
        {
            object[ToText(key)] = ToJson(element, options);
        }
        return object;
    }
    else
    {
        Json array = Json::array();
        for (const auto& element : value)
        {
            array.push_back(ToJson(element, options));
        }
        return array;
    }
}

template <class T>
void WriteJson(JsonTextWriter& writer, const T& value, const JsonOptions& options)
{
    using namespace JsonDetail;
    if constexpr (Converted<T>)
    {
        writer.Tree(JsonConverter<T>::Write(value));
    }
    else if constexpr (Model<T> || Coordinates<T>)
    {
        writer.BeginObject();
        MapMembers(const_cast<T&>(value), JsonMapper::Writing(writer, options));
        writer.EndObject();
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        WriteFloat(writer, value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        writer.Integer(static_cast<int64_t>(value));
    }
    else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>)
    {
        writer.String(value.ToString(std::is_same_v<T, DateTime> ? "o" : "c"));
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        writer.Boolean(value);
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        writer.Float(value);
    }
    else if constexpr (std::is_same_v<T, Json>)
    {
        writer.Tree(value);
    }
    else if constexpr (std::is_integral_v<T> && sizeof(T) >= sizeof(int16_t))
    {
        if constexpr (std::is_signed_v<T>)
        {
            writer.Integer(value);
        }
        else
        {
            writer.Unsigned(value);
        }
    }
    else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_integral_v<T>)
    {
        writer.String(std::string_view(value));
    }
    else if constexpr (Scalar<T> || std::is_integral_v<T>)
    {
        writer.Tree(Json(value));
    }
    else if constexpr (Nullable<T>)
    {
        if (value)
        {
            WriteJson(writer, *value, options);
        }
        else
        {
            writer.Null();
        }
    }
    else if constexpr (Map<T>)
    {
        writer.BeginObject();
        for (const auto& [key, element] : value)
        {
            if constexpr (std::is_convertible_v<decltype(key), std::string_view>)
            {
                writer.Key(std::string_view(key));
            }
            else
            {
                writer.Key(ToText(key));
            }
            WriteJson(writer, element, options);
        }
        writer.EndObject();
    }
    else
    {
        writer.BeginArray();
        for (const auto& element : value)
        {
            WriteJson(writer, element, options);
        }
        writer.EndArray();
    }
}

namespace JsonDetail
{

inline const Json& Tree(const Json& json)
{
    return json;
}

inline Json Tree(JsonView json)
{
    return json.ToTree();
}

inline bool IsNull(const Json& json)
{
    return json.is_null();
}

inline bool IsNull(JsonView json)
{
    return json.IsNull();
}

inline std::optional<std::string_view> TextOf(const Json& json)
{
    return json.is_string() ? std::optional<std::string_view>(json.get_ref<const std::string&>()) : std::nullopt;
}

inline std::optional<std::string_view> TextOf(JsonView json)
{
    return json.IsString() ? std::optional<std::string_view>(json.Text()) : std::nullopt;
}

template <class T>
void ReadMap(const Json& json, T& value, const JsonOptions& options)
{
    T map;
    for (const auto& [name, element] : Members(json))
    {
        typename T::key_type key{};
        ReadJson(Json(name), key);
        ReadJson(element, map[key], options);
    }
    value = std::move(map);
}

template <class T>
void ReadMap(JsonView json, T& value, const JsonOptions& options)
{
    CheckMembers(json);
    T map;
    size_t members = 0;
    for (auto member = json.begin(); member != json.end(); ++member, ++members)
    {
        typename T::key_type key{};
        ReadJson(*member, key);
        ReadJson(member.MemberValue(), map[key], options);
    }
    if (map.size() < members)
    {
        // A name given twice: the tree keeps only its last value.
        ReadJson(json.ToTree(), value, options);
        return;
    }
    value = std::move(map);
}

template <class T>
void ReadList(const Json& json, T& value, const JsonOptions& options)
{
    T list;
    for (const Json& element : Elements(json))
    {
        typename T::value_type item{};
        ReadJson(element, item, options);
        list.insert(list.end(), std::move(item));
    }
    value = std::move(list);
}

template <class T>
void ReadList(JsonView json, T& value, const JsonOptions& options)
{
    CheckElements(json);
    T list;
    for (const JsonView element : json)
    {
        typename T::value_type item{};
        ReadJson(element, item, options);
        list.insert(list.end(), std::move(item));
    }
    value = std::move(list);
}

/// Reads `value` from either kind of input, a tree or a view over a text, alike.
template <class Input, class T>
void ReadValue(Input json, T& value, const JsonOptions& options)
{
    if constexpr (Converted<T>)
    {
        JsonConverter<T>::Read(Tree(json), value);
    }
    else if constexpr (Model<T> || Coordinates<T>)
    {
        MapMembers(value, JsonMapper::Reading(json, options));
    }
    else if constexpr (Scalar<T>)
    {
        JsonDetail::Read(json, value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        const std::optional<std::string_view> text = TextOf(json);
        const std::optional<T> named = text ? ParseEnum<T>(*text) : std::nullopt;
        std::underlying_type_t<T> number{};
        if (!named)
        {
            ReadJson(json, number);
        }
        value = named.value_or(static_cast<T>(number));
    }
    else if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(uint64_t))
    {
        value = ReadUnsigned(json);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        value = static_cast<T>(ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    else if constexpr (Nullable<T>)
    {
        using Target = std::remove_cvref_t<decltype(*value)>;
        if (IsNull(json))
        {
            value.reset();
            return;
        }
        if (!value)
        {
            if constexpr (requires { value.emplace(); })
            {
                value.emplace();
            }
            else if constexpr (requires { value.use_count(); })
            {
                value = std::make_shared<Target>();
            }
            else
            {
                value = std::make_unique<Target>();
            }
        }
        ReadJson(json, *value, options);
    }
    else if constexpr (Map<T>)
    {
        ReadMap(json, value, options);
    }
    else
    {
        ReadList(json, value, options);
    }
}

} // namespace JsonDetail

template <class T>
void ReadJson(const Json& json, T& value, const JsonOptions& options)
{
    JsonDetail::ReadValue<const Json&>(json, value, options);
}

template <class T>
void ReadJson(JsonView json, T& value, const JsonOptions& options)
{
    JsonDetail::ReadValue<JsonView>(json, value, options);
}

/// Writes the compact JSON text into `text`, in the room it has.
template <class T>
void WriteJsonText(const T& value, std::string& text, const JsonOptions& options = {})
{
    text.clear();
    JsonTextWriter writer(text);
    WriteJson(writer, value, options);
    if (writer.Failed())
    {
        text = DumpJson(ToJson(value, options));
    }
}

/// Compact JSON text.
template <class T>
std::string ToJsonText(const T& value, const JsonOptions& options = {})
{
    std::string text;
    WriteJsonText(value, text, options);
    return text;
}

/// Fills an existing object. After a failure the members before the faulty one have been set.
template <class T>
Result<> FillFromJson(const Json& json, T& value, const JsonOptions& options = {})
{
    return JsonDetail::Guard([&] { ReadJson(json, value, options); });
}

template <class T>
Result<> FillFromJson(JsonView json, T& value, const JsonOptions& options = {})
{
    return JsonDetail::Guard([&] { ReadJson(json, value, options); });
}

/// Reads the text straight into the object, without a tree.
template <class T>
Result<> FillFromJsonText(std::string_view text, T& value, const JsonOptions& options = {})
{
    const ParsedJsonText parsed(text);
    if (const JsonView root = parsed.Root())
    {
        return JsonDetail::Guard([&] { ReadJson(root, value, options); });
    }
    const Result<Json> json = ParseJson(text);
    return json ? FillFromJson(*json, value, options) : Failure{json.Error()};
}

template <class T>
Result<T> FromJson(const Json& json, const JsonOptions& options = {})
{
    T value{};
    const Result<> filled = FillFromJson(json, value, options);
    return filled ? Result<T>(std::move(value)) : Result<T>(Failure{filled.Error()});
}

template <class T>
Result<T> FromJsonText(std::string_view text, const JsonOptions& options = {})
{
    T value{};
    const Result<> filled = FillFromJsonText(text, value, options);
    return filled ? Result<T>(std::move(value)) : Result<T>(Failure{filled.Error()});
}

} // namespace Platform
