#include "platform/json/json.h"

#include "platform/text/strings.h"

#include <span>
#include <stdexcept>
#include <vector>

namespace Platform
{
namespace
{

/// Copying and writing a tree recurse, so outside input must not be able to nest without limit.
constexpr size_t MaxDepth = 256;

/// Builds the tree from the parser's events, in the shape that the library asks of a listener. Its own builder takes
/// quadratic time over a list of objects once it checks the depth, and copies an object's members as it grows.
class TreeReader
{
public:
    Json TakeRoot() { return std::move(values.back()); }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return Add(value); }
    bool string(std::string& value) { return Add(value); }
    bool binary(Json::binary_t& value) { return Add(value); }
    bool start_object(size_t /*size*/) { return Open(); }
    bool start_array(size_t /*size*/) { return Open(); }

    bool key(std::string& name)
    {
        keys.push_back(name);
        return true;
    }

    bool end_object()
    {
        const std::span<Json> members = Close();
        Json::object_t object;
        object.reserve(members.size());
        auto name = keys.end() - std::ssize(members);
        for (Json& member : members)
        {
            object[*name++] = std::move(member);
        }
        keys.resize(keys.size() - members.size());
        values.resize(values.size() - members.size());
        return Add(std::move(object));
    }

    bool end_array()
    {
        const std::span<Json> elements = Close();
        Json::array_t array(std::move_iterator(elements.begin()), std::move_iterator(elements.end()));
        values.resize(values.size() - elements.size());
        return Add(std::move(array));
    }

    bool parse_error(size_t /*position*/, const std::string& /*token*/, const Json::exception& error)
    {
        throw std::invalid_argument(error.what());
    }

private:
    template <class T>
    bool Add(T&& value)
    {
        values.emplace_back(std::forward<T>(value));
        return true;
    }

    bool Open()
    {
        if (starts.size() > MaxDepth)
        {
            throw std::length_error("The JSON text is nested too deeply");
        }
        starts.push_back(values.size());
        return true;
    }

    std::span<Json> Close()
    {
        const size_t start = starts.back();
        starts.pop_back();
        return std::span(values).subspan(start);
    }

    /// The keys and values of all open objects and arrays, outermost first, and where each one's values start.
    std::vector<std::string> keys;
    std::vector<Json> values;
    std::vector<size_t> starts;
};

} // namespace

Result<Json> ParseJson(std::string_view text)
{
    try
    {
        TreeReader reader;
        Json::sax_parse(text, &reader, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
        return reader.TakeRoot();
    }
    catch (const std::exception& exception)
    {
        return Failure{exception.what()};
    }
}

std::string DumpJson(const Json& json, int indent)
{
    return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

const Json* FindJsonMember(const Json& object, std::string_view name)
{
    if (!object.is_object())
    {
        return nullptr;
    }
    const Json* similar = nullptr;
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>())
    {
        if (key == name)
        {
            return &value;
        }
        if (similar == nullptr && Strings::EqualsIgnoreCase(key, name))
        {
            similar = &value;
        }
    }
    return similar;
}

} // namespace Platform
