#pragma once

#include "engine/persistence/sqlite/db_value.h"
#include "platform/core/object.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// The game's SQL texts by name, as the schema scripts stored them in the table `querys`.
/// An unknown name is logged and gives the empty text.
class QueriesHolder
{
public:
    static void Describe(Type<QueriesHolder>& type);

    /// Reloads the texts. False when the table cannot be read, and start-up must then stop.
    static bool Initialize();
    static bool AddFromDb();

    /// The text as it is stored.
    static std::string GetQuery(std::string_view name);

    /// The text with {0}, {1}, ... replaced by the arguments and doubled braces by single ones. A text argument has
    /// its quotes doubled, so between the query's own quotes it stays one literal whatever it holds.
    template <class First, class... Rest>
    static std::string GetQuery(std::string_view name, const First& first, const Rest&... rest)
    {
        return GetFilledQuery(name, std::array<DbValue, 1 + sizeof...(Rest)>{DbValue(first), DbValue(rest)...});
    }

    /// Throws std::invalid_argument when a placeholder has no argument.
    static std::string GetFilledQuery(std::string_view name, std::span<const DbValue> arguments);

    /// A stored text as one statement with parameters: each placeholder {N} becomes ?N+1, one that filled a whole
    /// quoted literal taking the argument's text, one outside quotes a number.
    struct KeptQuery
    {
        std::string text;
        /// For each parameter, whether it stood outside quotes.
        std::vector<bool> bare;
    };

    /// The text of `name` as parameters, made once; null for an unknown name and for a text with a placeholder that
    /// only fills part of a literal, or that stands both in and out of quotes.
    static const KeptQuery* FindKept(std::string_view name);
};

} // namespace OrvelEngine
