/*
 * Evaluates text formulas through the shared Formuler instance and checks values, error logs and
 * speed. Variables come from a handler that returns an empty optional for a name it doesn't know.
 * A failed evaluation also gives an empty optional and writes one log line that quotes the
 * formula.
 */
#include "engine/scripting/formuler.h"

#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <chrono>

namespace OrvelEngine
{
namespace
{

// The handler matches "Level" exactly, so a formula with LEVEL works only if the evaluator asks by
// the first spelling.
std::optional<double> Evaluate(const std::string& formula)
{
    return Formuler::Instance()->Evaluate(
        formula, [](const std::string& name) { return name == "Level" ? std::optional(4.0) : std::nullopt; });
}

TEST(FormulerTest, NamesIgnoreCaseAndTheHandlerSeesTheFirstSpelling)
{
    // With Level at 4 the product plus one is 11, which beats 10, and the square root adds 2.
    EXPECT_EQ(Evaluate("MAX(10, Level * 2.5 + 1) + sqrt(LEVEL)"), 13);
    EXPECT_EQ(Evaluate("Level > 3 ? 2^Level : 0"), 16);
}

TEST(FormulerTest, AFailureIsLoggedOnceWithTheFormula)
{
    // Positions count from 0: "Level + " fills 0 to 7, so eve starts at 8.
    Testing::ExpectError("Unknown variable \"eve\" at position 8 (error 110) in formula: Level + eve");
    EXPECT_EQ(Evaluate("Level + eve"), std::nullopt);

    Testing::ExpectError(" in formula: ");
    EXPECT_EQ(Evaluate("2 * (3"), std::nullopt);
    EXPECT_EQ(Evaluate(""), std::nullopt);
    EXPECT_EQ(Formuler::Instance()->Evaluate("Level"), std::nullopt);
    // The four failures are the unknown name, the open bracket, the empty formula and a name
    // evaluated without a handler.
    EXPECT_EQ(Testing::LogCount(" in formula: "), 4);
}

TEST(FormulerTest, AFormulaOfThousandsOfNamesIsEvaluatedAtOnceWithEachNameAsSpelt)
{
    std::string formula = "V0";
    for (int i = 1; i < 2000; ++i)
    {
        formula += "+V" + std::to_string(i);
    }
    // Each of the 2000 distinct names counts for 1, so the sum shows that none is lost and the
    // counter that none is asked for twice.
    int asked = 0;
    const auto started = std::chrono::steady_clock::now();
    const std::optional<double> sum = Formuler::Instance()->Evaluate(formula, [&](const std::string& name) {
        ++asked;
        return name.starts_with('V') ? std::optional(1.0) : std::nullopt;
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(sum, 2000);
    EXPECT_EQ(asked, 2000);
}

} // namespace
} // namespace OrvelEngine
