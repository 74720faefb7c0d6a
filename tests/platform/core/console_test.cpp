/*
 * Checks that known markup tags are cut from a log line while other angle brackets, such as
 * comparisons, template arguments and unfinished tags, stay as they were.
 */
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform
{
namespace
{

TEST(Console, TheTerminalAndFileFormOfALineLeavesOutTheMarkupButKeepsOtherBrackets)
{
    // Nothing replaces a tag: without <br> "link" and "next" run together, and the sprite leaves
    // the spaces on both its sides.
    const struct
    {
        const char* message;
        const char* plain;
    } cases[] = {
        {"<color=#00ff00>---- RESTART ----</color>", "---- RESTART ----"},
        {"<b>Bold</b> and <link=a>a link</link><br>next", "Bold and a linknext"},
        {"Gold <sprite name=\"gold_icon\"> 5", "Gold  5"},
        {"if a < b and c > d", "if a < b and c > d"},
        {"vector<int> stays, <color> without a value stays", "vector<int> stays, <color> without a value stays"},
        {"an open <color=#fff", "an open <color=#fff"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Console::WithoutMarkup(each.message), each.plain) << each.message;
    }
}

} // namespace
} // namespace Platform
