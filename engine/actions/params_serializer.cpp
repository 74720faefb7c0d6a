/*
 * Turns a list of parameters into one line of text and back. Serialize passes each parameter to
 * the Write overload for its alternative and joins the parts; Deserialize splits the text at the
 * same separator and passes each part to Read, which leaves lists to ReadList. Both directions
 * look kinds up in the same alias table. One part that fails makes the whole result nothing, since
 * parameters are known only by their position.
 */
#include "engine/actions/params_serializer.h"

#include "engine/core/logger.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <array>

namespace OrvelEngine::Actions
{

namespace
{

using Kind = DbValue::Kind;

struct TypeAlias
{
    Kind kind;
    std::string_view alias;
};

// Stored rows hold these letters, so changing one makes older rows unreadable or read as another
// kind. Each alias must be unique, and "l" and "n" are taken by lists and nulls.
constexpr std::array Aliases{TypeAlias{Kind::Int32, "i"}, TypeAlias{Kind::Single, "f"}, TypeAlias{Kind::Double, "d"},
                             TypeAlias{Kind::Boolean, "b"}, TypeAlias{Kind::String, "s"}};

std::optional<std::string> AliasOf(Kind kind)
{
    const auto found = std::ranges::find(Aliases, kind, &TypeAlias::kind);
    if (found == Aliases.end())
    {
        ParamsSerializer::ReportUnsupported(DbValue::KindName(kind));
        return std::nullopt;
    }
    return std::string(found->alias);
}

/// `Null` for an unknown alias; no text converts to that.
Kind KindOf(std::string_view alias)
{
    const auto found = std::ranges::find(Aliases, alias, &TypeAlias::alias);
    return found != Aliases.end() ? found->kind : Kind::Null;
}

bool CheckWritable(const std::string& text, std::string_view reserved)
{
    // Finds any single character of `reserved`, not the whole sequence.
    const bool writable = text.find_first_of(reserved) == std::string::npos;
    if (!writable)
    {
        EngineLog.ErrorFormat("ParamsSerializer: can't serialize '{0}', which holds one of '{1}'!", text, reserved);
    }
    return writable;
}

std::optional<std::string> Write(const DbValue& value)
{
    // Null is handled before the lookup, because its kind is not in the table and would be
    // reported as unsupported.
    const auto alias = value.IsNull() ? std::string(ParamsSerializer::NullAlias) : AliasOf(value.GetKind());
    const std::string text = value.ToText();
    // A colon may stay in the text: Read cuts at the first one only, so "s:a:b" gives back "a:b".
    if (!alias || !CheckWritable(text, ";"))
    {
        return std::nullopt;
    }
    return *alias + ParamsSerializer::TypeSeparator + text;
}

std::optional<std::string> Write(const ParameterList& list)
{
    const auto alias = AliasOf(list.elementKind);
    std::vector<std::string> texts;
    for (const DbValue& element : list.elements)
    {
        texts.push_back(element.ToText());
    }
    // Besides the part separator, a comma would split an element in two and a ']' would end the
    // list early, as ReadList stops at the first one. A '[' does no harm, since the first one
    // always follows the alias.
    if (!alias || !std::ranges::all_of(texts, [](const std::string& text) { return CheckWritable(text, ";,]"); }))
    {
        return std::nullopt;
    }
    return Format("{0}{1}{2}[{3}]", ParamsSerializer::ArrayAlias, ParamsSerializer::TypeSeparator, *alias,
                  Strings::Join(texts, {&ParamsSerializer::ElSeparator, 1}));
}

std::optional<Parameter> ReadList(std::string_view text)
{
    const std::size_t open = text.find('[');
    // Without a '[' this search starts past the end and finds nothing either, so the check of
    // `close` covers both brackets.
    const std::size_t close = text.find(']', open);
    ParameterList list{KindOf(text.substr(0, open)), {}};
    if (close == std::string_view::npos || list.elementKind == Kind::Null)
    {
        return std::nullopt;
    }
    // For "i[1,2,3]" `open` is 1 and `close` is 7, which gives the 5 characters "1,2,3". For "i[]"
    // the length is 0 and the list stays empty.
    if (const std::string_view elements = text.substr(open + 1, close - open - 1); !elements.empty())
    {
        for (const std::string& element : Strings::Split(elements, ParamsSerializer::ElSeparator))
        {
            list.elements.push_back(DbValue(element).ConvertTo(list.elementKind));
        }
    }
    // A null element stands for text that did not convert, and one is enough to refuse the list.
    return std::ranges::any_of(list.elements, &DbValue::IsNull) ? std::nullopt : std::optional<Parameter>(list);
}

std::optional<Parameter> Read(std::string_view part)
{
    const std::size_t separator = part.find(ParamsSerializer::TypeSeparator);
    if (separator == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::string_view alias = part.substr(0, separator);
    const std::string_view text = part.substr(separator + 1);
    if (alias == ParamsSerializer::ArrayAlias)
    {
        return ReadList(text);
    }
    const DbValue value = DbValue(text).ConvertTo(KindOf(alias));
    // "n" is not in the table, so KindOf gives Null for it just as for an unknown alias. Only the
    // comparison with NullAlias tells a stored null from a part that could not be read.
    return value.IsNull() && alias != ParamsSerializer::NullAlias ? std::nullopt : std::optional<Parameter>(value);
}

} // namespace

std::optional<std::string> ParamsSerializer::Serialize(const std::vector<Parameter>& values)
{
    std::vector<std::string> parts;
    for (const Parameter& value : values)
    {
        // The overload is chosen at compile time, so a new alternative of Parameter needs a Write
        // of its own.
        auto part = std::visit([](const auto& alternative) { return Write(alternative); }, value);
        if (!part)
        {
            return std::nullopt;
        }
        parts.push_back(std::move(*part));
    }
    // The separator is a single char without a terminator, so the view over it is given its
    // length.
    return Strings::Join(parts, {&ArgSeparator, 1});
}

std::optional<std::vector<Parameter>> ParamsSerializer::Deserialize(std::string_view text)
{
    // ScriptAction keeps an empty text when its values have no stored form; such a row is refused
    // here.
    if (text.empty())
    {
        EngineLog.Error("ParamsSerializer: trying to deserialize empty string!");
        return std::nullopt;
    }
    std::vector<Parameter> values;
    for (const std::string& part : Strings::Split(text, ArgSeparator))
    {
        auto value = Read(part);
        if (!value)
        {
            EngineLog.ErrorFormat("ParamsSerializer: error on deserialize parameters from string: '{0}'", text);
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    return values;
}

void ParamsSerializer::ReportUnsupported(std::string_view typeName)
{
    EngineLog.ErrorFormat("ParamsSerializer: type '{0}' doesn't supported!", typeName);
}

} // namespace OrvelEngine::Actions
