#include "engine/scripting/formuler.h"

#include "platform/core/console.h"
#include "platform/os/shared_library.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <muParserDLL.h>

#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace OrvelEngine
{

namespace
{

constexpr int UnknownVariableCode = 110;

/// The formula parser's functions. The library, with the parallel runtime under it, is opened at the first formula,
/// so that a game whose content has none never loads them.
struct ParserLibrary
{
    ParserLibrary()
    {
        library.Find(create, "mupCreate");
        library.Find(release, "mupRelease");
        library.Find(setExpression, "mupSetExpr");
        library.Find(usedVariableCount, "mupGetExprVarNum");
        library.Find(setVariableFactory, "mupSetVarFactory");
        library.Find(evaluate, "mupEval");
        library.Find(failed, "mupError");
        library.Find(errorMessage, "mupGetErrorMsg");
        if (!library.IsUsable())
        {
            Console::Error(library.Error());
        }
    }

    Platform::SharedLibrary library{"libmuparser.so.2"};
    decltype(&mupCreate) create = nullptr;
    decltype(&mupRelease) release = nullptr;
    decltype(&mupSetExpr) setExpression = nullptr;
    decltype(&mupGetExprVarNum) usedVariableCount = nullptr;
    decltype(&mupSetVarFactory) setVariableFactory = nullptr;
    decltype(&mupEval) evaluate = nullptr;
    decltype(&mupError) failed = nullptr;
    decltype(&mupGetErrorMsg) errorMessage = nullptr;
};

ParserLibrary& Parsers()
{
    // Never closed, as the process may end while a formula is evaluated on another thread.
    static auto* const parsers = new ParserLibrary();
    return *parsers;
}

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Where each whole word of the formula first stands, found in one pass however many names the formula has.
std::unordered_map<std::string_view, std::size_t> FirstPositions(std::string_view lowerCaseExpression)
{
    std::unordered_map<std::string_view, std::size_t> positions;
    std::size_t start = 0;
    while (start < lowerCaseExpression.size())
    {
        if (!IsWordChar(lowerCaseExpression[start]))
        {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < lowerCaseExpression.size() && IsWordChar(lowerCaseExpression[end]))
        {
            ++end;
        }
        positions.try_emplace(lowerCaseExpression.substr(start, end - start), start);
        start = end;
    }
    return positions;
}

/// The names of one evaluation. The parser asks for each name once, where it first meets it in the formula.
struct Variables
{
    const std::string& expression;
    const Formuler::VariableHandler& handler;
    std::unordered_map<std::string_view, std::size_t> positions;
    /// Holds each value where the parser reads it until the evaluation ends.
    std::deque<double> values;
    /// The first name that the handler does not know, and where it stands.
    std::optional<std::pair<std::string, std::size_t>> unknown;

    static double* Create(const char* lowerCaseName, void* self)
    {
        return static_cast<Variables*>(self)->Value(lowerCaseName);
    }

    double* Value(std::string_view lowerCaseName)
    {
        const auto found = positions.find(lowerCaseName);
        const std::size_t position = found == positions.end() ? 0 : found->second;
        std::optional<double> value;
        if (!unknown)
        {
            std::string spelling = expression.substr(position, lowerCaseName.size());
            value = handler(spelling);
            if (!value)
            {
                unknown.emplace(std::move(spelling), position);
            }
        }
        return &values.emplace_back(value.value_or(0));
    }
};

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
    ParserLibrary& parsers = Parsers();
    if (!parsers.library.IsUsable())
    {
        Console::Error(parsers.library.Error() + " in formula: " + expression);
        return std::nullopt;
    }
    // The parser minds case, and all its own names are in lower case. A parser for each formula lets a handler
    // evaluate another. A call that fails leaves its error with the parser, which `failed` then reports once.
    const std::string lowerCase = Strings::ToLower(expression);
    const std::unique_ptr<void, void (*)(void*)> parser(parsers.create(muBASETYPE_FLOAT), parsers.release);
    const auto fail = [&](const std::string& message) {
        Console::Error(message + " in formula: " + expression);
        return std::nullopt;
    };
    parsers.setExpression(parser.get(), lowerCase.c_str());
    // A first reading finds what is malformed before any name is asked for.
    const int used = parsers.usedVariableCount(parser.get());
    if (parsers.failed(parser.get()))
    {
        return fail(parsers.errorMessage(parser.get()));
    }
    // The evaluation asks for each name once, as it reads the formula, however many names it holds.
    Variables variables{expression, customVarHandler,
                        used > 0 ? FirstPositions(lowerCase) : decltype(Variables::positions)()};
    parsers.setVariableFactory(parser.get(), &Variables::Create, &variables);
    const double result = parsers.evaluate(parser.get());
    if (variables.unknown)
    {
        return fail(Format("Unknown variable \"{0}\" at position {1} (error {2})", variables.unknown->first,
                           variables.unknown->second, UnknownVariableCode));
    }
    if (parsers.failed(parser.get()))
    {
        return fail(parsers.errorMessage(parser.get()));
    }
    return result;
}

} // namespace OrvelEngine
