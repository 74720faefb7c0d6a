#include "engine/scripting/formuler.h"

#include "platform/core/console.h"
#include "platform/os/shared_library.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <muParserDLL.h>

#include <deque>
#include <memory>
#include <regex>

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
        library.Find(usedVariable, "mupGetExprVar");
        library.Find(defineVariable, "mupDefineVar");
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
    decltype(&mupGetExprVar) usedVariable = nullptr;
    decltype(&mupDefineVar) defineVariable = nullptr;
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
    const int used = parsers.usedVariableCount(parser.get());
    if (parsers.failed(parser.get()))
    {
        return fail(parsers.errorMessage(parser.get()));
    }
    std::deque<double> values;
    for (int i = 0; i < used; ++i)
    {
        // The library gives each name in a buffer of its own, which the next call writes over: it is copied at once.
        const char* lowerCaseName = nullptr;
        double* unbound = nullptr;
        parsers.usedVariable(parser.get(), static_cast<unsigned>(i), &lowerCaseName, &unbound);
        if (parsers.failed(parser.get()) || lowerCaseName == nullptr)
        {
            return fail(parsers.errorMessage(parser.get()));
        }
        const std::string name = lowerCaseName;
        const std::size_t position = PositionOf(name, lowerCase);
        const std::string spelling = expression.substr(position, name.size());
        const std::optional<double> value = customVarHandler(spelling);
        if (!value)
        {
            return fail(Format("Unknown variable \"{0}\" at position {1} (error {2})", spelling, position,
                               UnknownVariableCode));
        }
        parsers.defineVariable(parser.get(), name.c_str(), &values.emplace_back(*value));
    }
    const double result = parsers.evaluate(parser.get());
    if (parsers.failed(parser.get()))
    {
        return fail(parsers.errorMessage(parser.get()));
    }
    return result;
}

} // namespace OrvelEngine
