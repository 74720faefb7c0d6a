/*
 * Holds the SQL texts by name and gives them out in two forms: filled with escaped arguments, or
 * rewritten once with SQLite parameters. Both readers walk the stored text one character at a time
 * and follow the same syntax, {N} for a value and a doubled brace for a single one, so a change to
 * that syntax belongs in both. The parameter form is derived from the stored text, so whatever
 * replaces a text must drop its derived form too.
 */
#include "engine/persistence/queries_holder.h"

#include "engine/core/logger.h"
#include "engine/persistence/builders/data_writer.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/script_values.h"
#include "platform/types/type.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <stdexcept>

namespace OrvelEngine
{

namespace
{

std::map<std::string, std::string, std::less<>> queries;
// An entry without a value marks a text that cannot take parameters, so it is not parsed again. An
// unknown name gets no entry and is found once its text is loaded.
std::map<std::string, std::optional<QueriesHolder::KeptQuery>, std::less<>> keptQueries;

// The view points into the map's own string, so it holds only until that text is replaced or the
// map is cleared.
std::string_view FindQuery(std::string_view name)
{
    const auto found = queries.find(name);
    if (found == queries.end())
    {
        EngineLog.ErrorFormat("QueriesLoader: There is no query with name '{0}'", name);
        return {};
    }
    return found->second;
}

/// A number, a truth value or nothing: what may stand in a query without quotes.
bool IsBareLiteral(std::string_view text)
{
    if (text.empty() || text == "True" || text == "False")
    {
        return true;
    }
    double number = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12abc" parses as 12 but stops at the "a", and is
    // refused.
    return error == std::errc() && last == text.data() + text.size();
}

// Turns "n='{0}' AND k={1}" into "n=?1 AND k=?2" with `bare` as {false, true}. Gives nothing as
// soon as one placeholder cannot become a parameter.
std::optional<QueriesHolder::KeptQuery> Parameterize(std::string_view text)
{
    QueriesHolder::KeptQuery kept;
    std::vector<std::optional<bool>> bare;
    kept.text.reserve(text.size());
    const char* const end = text.data() + text.size();
    bool inLiteral = false;
    // Where the open literal began, and where the last one ended: a quote right after it is a doubled one.
    std::size_t literalStart = std::string::npos;
    std::size_t literalEnd = std::string::npos;
    for (const char* cursor = text.data(); cursor != end; ++cursor)
    {
        const bool isBrace = *cursor == '{' || *cursor == '}';
        if (isBrace && cursor + 1 != end && cursor[1] == *cursor)
        {
            // This increment and the loop's own step past both braces, so "{{" leaves one.
            kept.text += *cursor++;
            continue;
        }
        if (*cursor != '{')
        {
            if (*cursor == '\'' && inLiteral)
            {
                literalEnd = kept.text.size();
            }
            else if (*cursor == '\'')
            {
                const bool doubled = literalEnd != std::string::npos && literalEnd + 1 == kept.text.size();
                // After a doubled quote the literal has text before this point. With npos as its
                // start, the test `literalStart + 1` below wraps to 0 and turns down a placeholder
                // here.
                literalStart = doubled ? std::string::npos : kept.text.size();
            }
            inLiteral = inLiteral != (*cursor == '\'');
            kept.text += *cursor;
            continue;
        }
        std::size_t index = 0;
        const auto [close, error] = std::from_chars(cursor + 1, end, index);
        // `close` is compared with the end before it is read. The limit on the index also bounds
        // the resize of `bare` below.
        if (error != std::errc() || close == end || *close != '}' || index >= 64)
        {
            return std::nullopt;
        }
        // Quoted, the placeholder must be the whole literal, whose quotes the parameter replaces.
        const bool quoted = inLiteral;
        // Refuses 'a{0}' for the text before it, '{0}%' for the text after it, and '{0}''s'
        // because the doubled quote continues the literal.
        if (quoted && (literalStart + 1 != kept.text.size() || close + 1 == end || close[1] != '\'' ||
                       (close + 2 != end && close[2] == '\'')))
        {
            return std::nullopt;
        }
        if (index >= bare.size())
        {
            bare.resize(index + 1);
        }
        // `bare` holds the opposite of quoted, so equal values mean that an earlier use stood on
        // the other side of the quotes. A repeat in the same position is fine and shares one
        // parameter.
        if (bare[index] && *bare[index] == quoted)
        {
            return std::nullopt;
        }
        bare[index] = !quoted;
        if (quoted)
        {
            // Takes back the opening quote already copied; the cursor then lands on the closing
            // one, which is skipped. Left in place, the quotes would make ?1 plain text.
            kept.text.pop_back();
        }
        kept.text += fmt::format("?{}", index + 1);
        cursor = quoted ? close + 1 : close;
        inLiteral = false;
    }
    for (const auto& each : bare)
    {
        // SQLite counts parameters up to the highest one; each must be given.
        if (!each)
        {
            // A text with {0} and {2} alone leaves slot 1 empty and is refused.
            return std::nullopt;
        }
        kept.bare.push_back(*each);
    }
    return kept;
}

} // namespace

void QueriesHolder::Describe(Type<QueriesHolder>& type)
{
    type.StaticMethod("GetQuery", [](std::string_view name, const VarArgs& values) {
        std::vector<DbValue> arguments;
        for (const Value& value : values)
        {
            arguments.push_back(value.Get<DbValue>());
        }
        // Without values the stored text comes back untouched, doubled braces included.
        return arguments.empty() ? GetQuery(name) : GetFilledQuery(name, arguments);
    });
}

// The pointer leads into a map node: later lookups leave it valid, but reloading that name or
// clearing the map ends it. An unknown name is not logged here.
const QueriesHolder::KeptQuery* QueriesHolder::FindKept(std::string_view name)
{
    auto kept = keptQueries.find(name);
    if (kept == keptQueries.end())
    {
        const auto text = queries.find(name);
        if (text == queries.end())
        {
            return nullptr;
        }
        kept = keptQueries.emplace(name, Parameterize(text->second)).first;
    }
    return kept->second ? &*kept->second : nullptr;
}

bool QueriesHolder::Initialize()
{
    queries.clear();
    keptQueries.clear();
    return AddFromDb();
}

// Merges into what is loaded: names absent from the table keep their texts, and a repeated name
// takes its last row.
bool QueriesHolder::AddFromDb()
{
    DataRequesterLocal* requester = DataRequesterLocal::Instance();
    if (requester == nullptr)
    {
        return false;
    }

    // The count tells a read that broke off part-way from a complete one.
    const auto count = requester->Connection().Read<int>("SELECT COUNT(*) FROM querys");
    if (!count)
    {
        return false;
    }
    const ColumnTable table = requester->GetDataByQuery("SELECT name, query FROM querys");
    const auto& names = ColumnOf(table, "name");
    const auto& texts = ColumnOf(table, "query");
    for (std::size_t row = 0; row < names.size(); ++row)
    {
        // Drops the parameter form of the old text, so that FindKept makes it anew from the new
        // one.
        keptQueries.erase(names[row].ToText());
        queries.insert_or_assign(names[row].ToText(), texts[row].ToText());
    }
    // With 120 rows counted and 80 read this is false, though those 80 texts stay loaded.
    return std::ssize(names) == *count;
}

std::string QueriesHolder::GetQuery(std::string_view name)
{
    return std::string(FindQuery(name));
}

std::string QueriesHolder::GetFilledQuery(std::string_view name, std::span<const DbValue> arguments)
{
    // One pass over the stored text: braces inside an argument, as JSON has, are never looked at.
    const std::string_view text = FindQuery(name);
    const char* const end = text.data() + text.size();
    std::string query;
    query.reserve(text.size());
    bool inLiteral = false;
    for (const char* cursor = text.data(); cursor != end; ++cursor)
    {
        const bool isBrace = *cursor == '{' || *cursor == '}';
        // A doubled quote flips the flag twice and so leaves it inside the literal.
        inLiteral = inLiteral != (*cursor == '\'');
        if (isBrace && cursor + 1 != end && cursor[1] == *cursor)
        {
            query += *cursor++;
        }
        else if (*cursor == '{')
        {
            std::size_t index = 0;
            const auto [close, error] = std::from_chars(cursor + 1, end, index);
            // Arguments beyond the highest placeholder are ignored, while a lone "{" without a
            // number and "}" after it throws like a missing argument.
            if (error != std::errc() || close == end || *close != '}' || index >= arguments.size())
            {
                throw std::invalid_argument(fmt::format("Query '{}' has a placeholder without an argument", name));
            }
            // Outside quotes only a number can stay one literal: anything else would add to the query's own text.
            const std::string argument = arguments[index].ToText();
            // For "id={0}" the argument "1 OR 2" is refused, as its number ends at the space, and
            // the caller gets an empty text.
            if (!inLiteral && !IsBareLiteral(argument))
            {
                EngineLog.ErrorFormat("QueriesLoader: Query '{0}' refuses '{1}' as its argument {2}", name, argument,
                                      index);
                return {};
            }
            DataAccessLayer::DataWriter::AddEscaped(query, argument);
            cursor = close;
        }
        else
        {
            query += *cursor;
        }
    }
    return query;
}

} // namespace OrvelEngine
