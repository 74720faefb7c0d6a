#include "engine/scripting/formuler.h"

#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <muParser.h>

#include <deque>
#include <regex>

namespace OrvelEngine
{

namespace
{

constexpr int UnknownVariableCode = 110;

/// Where a name, given in lower case, first stands as a whole word.
std::size_t PositionOf(const std::string& name, const std::string& lowerCaseExpression)
{
    std::smatch match;
    return std::regex_search(lowerCaseExpression, match, std::regex("\\b" + name + "\\b")) ? match.position() : 0;
}

} // namespace

void Formuler::Describe(Type<Formuler>& type)
{
    type.StaticProperty("Instance", &Formuler::Instance).Method("Evaluate", &Formuler::Evaluate);
}

Formuler* Formuler::Instance()
{
    static Formuler instance;
    return &instance;
}

std::optional<double> Formuler::Evaluate(const std::string& expression, const VariableHandler& customVarHandler) const
{
    // The parser minds case, and all its own names are in lower case. A parser for each formula lets a handler
    // evaluate another.
    const std::string lowerCase = Strings::ToLower(expression);
    std::deque<double> values;
    try
    {
        mu::Parser parser;
        parser.SetExpr(lowerCase);
        const mu::varmap_type variables = parser.GetUsedVar();
        for (const auto& [name, unbound] : variables)
        {
            const std::size_t position = PositionOf(name, lowerCase);
            const std::string spelling = expression.substr(position, name.size());
            const std::optional<double> value = customVarHandler(spelling);
            if (!value)
            {
                throw mu::ParserError(Format("Unknown variable \"{0}\" at position {1} (error {2})", spelling, position,
                                             UnknownVariableCode));
            }
            parser.DefineVar(name, &values.emplace_back(*value));
        }
        return parser.Eval();
    }
    catch (const mu::ParserError& error)
    {
        Console::Error(error.GetMsg() + " in formula: " + expression);
        return std::nullopt;
    }
}

} // namespace OrvelEngine
