#include "engine/ui/debug_console/debug_console.h"
#include "platform/core/console.h"
#include "platform/graphics/screen.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/log_watch.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Game
{
namespace
{
using OrvelEngine::DebugConsole;

/// The game's console in a real window, opened and typed into by the keyboard from outside the program.
class DebugConsoleWindowTest : public Testing::WindowedGameTest
{
protected:
    ~DebugConsoleWindowTest() override { QuitGame(); }

    /// Focuses the game's window and sends it the xdotool commands; they wait in its queue for the next frames. A
    /// "type" takes the rest of the line as its text.
    static void Send(const std::string& commands)
    {
        EXPECT_EQ(std::system(("xdotool search --sync --name 'Orvel Merge' windowfocus --sync %1 " + commands).c_str()),
                  0)
            << commands;
    }

    static std::string MoveTo(Vector2 point)
    {
        return Format("mousemove --window %1 {0} {1}", static_cast<int>(point.x),
                      Screen::Height() - static_cast<int>(point.y));
    }

    static Vector2 CentreOf(const Node& node)
    {
        return Ref(node.GetComponent<RectTransform>())->ScreenBounds().Center();
    }

    /// Presses the pointer at `from`, moves it to `to` over a few frames and lifts it there.
    void Drag(Vector2 from, Vector2 to)
    {
        Send(MoveTo(from) + " mousedown 1");
        constexpr int Steps = 8;
        for (int step = 1; step <= Steps; ++step)
        {
            RunUntil([] { return false; }, 0.05);
            Send(MoveTo(from + (to - from) * (static_cast<float>(step) / Steps)));
        }
        RunUntil([] { return false; }, 0.1);
        Send("mouseup 1");
    }

    void Click(const Node& node) { Drag(CentreOf(node), CentreOf(node)); }

    static bool Printed(const DebugConsole& console, const std::string& text)
    {
        return std::ranges::any_of(console.Entries(), [&](const DebugConsole::LogEntry& entry) {
            return std::ranges::find(entry.lines, text) != entry.lines.end();
        });
    }
};

TEST_F(DebugConsoleWindowTest, TheBackQuoteKeyOpensItAndTheKeyboardRunsCommands)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    StartGame();
    DebugConsole* console = DebugConsole::Instance();
    ASSERT_NE(console, nullptr);
    ASSERT_FALSE(console->IsShown());

    // Lines logged while it is closed are there when it opens; an error raises the sign over the game.
    Console::Log("a line before the console opens");
    Console::Warning("a warning before the console opens");
    Testing::ExpectError("an error before the console opens");
    Console::Error("an error before the console opens");
    ASSERT_TRUE(RunUntil([&] { return console->alertSign->GetNode().ActiveInHierarchy(); }, 10)) << "the error sign";

    Send("key grave");
    ASSERT_TRUE(RunUntil([&] { return console->IsShown() && console->inputField->IsFocused(); }, 10))
        << "the back-quote key opens the console with its line focused";
    EXPECT_TRUE(Printed(*console, "a line before the console opens"));
    EXPECT_EQ(console->InfoMsgCounter() > 0 && console->WarnMsgCounter() > 0 && console->ErrorMsgCounter() > 0, true);
    EXPECT_EQ(console->errorCountText->GetText(), std::to_string(console->ErrorMsgCounter()));

    // A live line arrives while it is open.
    Console::Log("a line while the console is open");
    ASSERT_TRUE(RunUntil([&] { return Printed(*console, "a line while the console is open"); }, 5));

    // Tab completes the typed start of a command, and Enter runs it.
    Send("type hel");
    ASSERT_TRUE(RunUntil([&] { return console->inputField->GetText() == "hel"; }, 10)) << "typed into the line";
    Send("key Tab");
    ASSERT_TRUE(RunUntil([&] { return console->inputField->GetText() == "help"; }, 10)) << "Tab completes";
    Send("key Return");
    ASSERT_TRUE(RunUntil([&] { return Printed(*console, "> help"); }, 10)) << "the completed command ran";
    EXPECT_TRUE(RunUntil([&] { return console->Entries().back().lines.front() == "Commands:"; }, 5));
    EXPECT_EQ(console->inputField->GetText(), "");

    // Up brings the line back from the history; a typed back-quote closes the console and lands nowhere.
    Send("key Up");
    EXPECT_TRUE(RunUntil([&] { return console->inputField->GetText() == "help"; }, 10)) << "the history";
    Send("key grave");
    ASSERT_TRUE(RunUntil([&] { return !console->IsShown(); }, 10)) << "the back-quote key closes it";
    Send("key grave");
    ASSERT_TRUE(RunUntil([&] { return console->IsShown(); }, 10));
    EXPECT_EQ(console->inputField->GetText(), "help") << "no back-quote in the line";

    // Escape empties the line and runs nothing.
    const std::size_t entries = console->Entries().size();
    Send("key Escape");
    EXPECT_TRUE(
        RunUntil([&] { return console->inputField->GetText().empty() && !console->inputField->IsFocused(); }, 10));
    EXPECT_EQ(console->Entries().size(), entries);

    // Pulled down by its grip, it shows its lines and filters; the error filter, clicked, hides the errors' rows and
    // shows them again.
    const Vector2 grip = CentreOf(console->dragPanel->GetNode());
    Drag(grip, {grip.x, grip.y - 600});
    ASSERT_TRUE(RunUntil([&] { return console->mainPanel->Size().y > 400; }, 10)) << "the grip pulls it down";
    const std::size_t rows = console->RowCount();
    Click(console->toggleError->GetNode());
    EXPECT_TRUE(RunUntil([&] { return console->RowCount() < rows; }, 10)) << "the error filter hides the error";
    Click(console->toggleError->GetNode());
    EXPECT_TRUE(RunUntil([&] { return console->RowCount() == rows; }, 10));
}

} // namespace
} // namespace Game
