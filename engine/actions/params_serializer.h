#pragma once

#include "engine/persistence/sqlite/db_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace OrvelEngine::Actions
{

struct ParameterList
{
    DbValue::Kind elementKind;
    std::vector<DbValue> elements;

    bool operator==(const ParameterList&) const = default;
};

/// Nothing, a bool, a 32-bit integer, a float, a double, a text, or a list of one of these.
using Parameter = std::variant<DbValue, ParameterList>;

/// The text in which an action's parameters are stored: "s:main;i:5;n:;b:True;l:i[1,2,3]". Nothing is escaped, and
/// there is no form for a 64-bit integer, which is what a script's integers are: scripts pass floats or texts.
class ParamsSerializer
{
public:
    static constexpr char ArgSeparator = ';';
    static constexpr char ElSeparator = ',';
    static constexpr char TypeSeparator = ':';
    static constexpr std::string_view ArrayAlias = "l";
    static constexpr std::string_view NullAlias = "n";

    /// Nothing, after an error line, when a value has no form or would read back as something else.
    static std::optional<std::string> Serialize(const std::vector<Parameter>& values);

    /// Nothing, after an error line, unless the whole text can be read.
    static std::optional<std::vector<Parameter>> Deserialize(std::string_view text);

    static void ReportUnsupported(std::string_view typeName);
};

} // namespace OrvelEngine::Actions
