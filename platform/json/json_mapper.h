#pragma once

#include "platform/json/json.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"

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
/// Like FillFromJson, but throws JsonError; for use inside converters.
template <class T>
void ReadJson(const Json& json, T& value, const JsonOptions& options = {});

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
    static JsonMapper Writing(Json& target, const JsonOptions& options);

    /// Lets MapJson end with a fix-up after reading.
    bool IsReading() const { return source != nullptr; }
    const JsonOptions& Options() const { return options; }
    /// Leaves defaults out of the members that follow, whatever the caller's options say.
    JsonMapper& OmitDefaults();

    template <class T>
    JsonMapper& Member(std::string_view name, T& value, JsonWrite when = JsonWrite::AsOptionsSay)
    {
        if (!IsReading())
        {
            // An optional that holds 0 is not a default.
            constexpr bool Nullable = requires { value.has_value(); };
            Put(name, ToJson(value, options), when, Nullable);
        }
        else if (!Take(name, &value, &ReadErased<T>) && options.resetMissing)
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
        if (!IsReading())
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

    template <class T>
    static void ReadErased(const Json& json, void* value, const JsonOptions& options)
    {
        ReadJson(json, *static_cast<T*>(value), options);
    }

    JsonMapper(const Json* source, Json* target, const JsonOptions& options);
    void Put(std::string_view name, Json value, JsonWrite when, bool nullable);
    bool Take(std::string_view name, void* value, Reader read);

    const Json* source;
    Json* target;
    JsonOptions options;
    bool modelOmitsDefaults = false;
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

Json WriteFloat(float value);
Result<> Guard(const std::function<void()>& read);

template <class T>
concept Converted = requires { sizeof(JsonConverter<T>); };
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
void ReadJson(const Json& json, T& value, const JsonOptions& options)
{
    using namespace JsonDetail;
    if constexpr (Converted<T>)
    {
        JsonConverter<T>::Read(json, value);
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
        const std::optional<T> named =
            json.is_string() ? ParseEnum<T>(json.get_ref<const std::string&>()) : std::nullopt;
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
        if (json.is_null())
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
        T map;
        for (const auto& [name, element] : Members(json))
        {
            typename T::key_type key{};
            ReadJson(Json(name), key);
            ReadJson(element, map[key], options);
        }
        value = std::move(map);
    }
    else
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
}

/// Compact JSON text.
template <class T>
std::string ToJsonText(const T& value, const JsonOptions& options = {})
{
    return DumpJson(ToJson(value, options));
}

/// Fills an existing object. After a failure the members before the faulty one have been set.
template <class T>
Result<> FillFromJson(const Json& json, T& value, const JsonOptions& options = {})
{
    return JsonDetail::Guard([&] { ReadJson(json, value, options); });
}

template <class T>
Result<> FillFromJsonText(std::string_view text, T& value, const JsonOptions& options = {})
{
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
    const Result<Json> json = ParseJson(text);
    return json ? FromJson<T>(*json, options) : Result<T>(Failure{json.Error()});
}

} // namespace Platform
