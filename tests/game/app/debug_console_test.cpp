#include "engine/ui/debug_console/debug_console.h"

#include "platform/input/input.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <thread>

namespace Game
{
namespace
{
using OrvelEngine::DebugConsole;
using testing::ElementsAre;

/// A type with a command whose argument the console completes.
class Picker final : public virtual Object
{
public:
    void Pick(const std::string& fruit) { picked = fruit; }
    /// A typed line cannot give a point, so the console leaves this one out.
    void Plant(const std::string& fruit, Vector2 where) { picked = fruit + Format(" at {0}", where.x); }
    static std::vector<std::string> Fruits() { return {"apple", "banana", "blueberry"}; }

    static void Describe(Type<Picker>& type)
    {
        type.Method("Pick", &Picker::Pick).Method("Plant", &Picker::Plant).Field("picked", &Picker::picked);
        OrvelEngine::DCHandler::Mark(type, "Pick", "pick", "Picks a fruit");
        OrvelEngine::DCHandler::Mark(type, "picked", "picked", "The last fruit");
        OrvelEngine::DCAutoComplete::Mark(type, "Pick", 0, &Picker::Fruits);
        OrvelEngine::DCHandler::Mark(type, "Plant", "plant", "Plants a fruit");
    }

    std::string picked;
};

/// The console of the first scene, in the running game.
class DebugConsoleTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        StartGame();
        // What the last frame of the start logged reaches the console in the next.
        StepFrames();
        console = DebugConsole::Instance();
        ASSERT_NE(console, nullptr);
    }

    /// Types a line into the command line and presses Enter, as a player would.
    void Run(const std::string& line)
    {
        if (!console->IsShown())
        {
            console->show(true);
        }
        console->inputField->Activate();
        Input::TypeText(line);
        StepFrames();
        Input::PressKey(Key::Enter);
        StepFrames();
    }

    std::string LastText() const
    {
        const auto& entries = console->Entries();
        std::string text;
        for (const std::string& line : entries.back().lines)
        {
            text += (text.empty() ? "" : "\n") + line;
        }
        return text;
    }

    DebugConsole* console = nullptr;
};

TEST_F(DebugConsoleTest, MessagesBecomeRowsAndCountersFromAnyThread)
{
    console->Clear();
    const std::size_t rows = console->RowCount();
    Console::Log("one\ntwo\nthree");
    std::thread([] { Console::Warning("from a worker"); }).join();
    Testing::ExpectError("broken");
    Console::Error("broken");
    StepFrames();
    const auto& entries = console->Entries();
    ASSERT_GE(entries.size(), 3U);
    EXPECT_EQ(console->RowCount() - rows >= 5, true);
    EXPECT_EQ(console->InfoMsgCounter() >= 1 && console->WarnMsgCounter() == 1 && console->ErrorMsgCounter() == 1,
              true);
    EXPECT_THAT(entries[0].lines, ElementsAre("one", "two", "three"));
    EXPECT_EQ(entries[1].lines[0], "[t] from a worker");
    EXPECT_EQ(entries[2].lines[0], "broken");
    EXPECT_GT(entries[2].lines.size(), 1U) << "an error lists its stack";
    EXPECT_TRUE(console->alertSign->GetNode().ActiveSelf()) << "the error sign shows while the console is closed";

    // The error filter hides errors, and lists them again when it is switched off.
    const std::size_t all = console->RowCount();
    console->toggleError->SetIsOn(true);
    EXPECT_EQ(console->RowCount(), all - entries[2].lines.size());
    console->toggleError->SetIsOn(false);
    EXPECT_EQ(console->RowCount(), all);

    console->Clear();
    EXPECT_EQ(console->InfoMsgCounter() + console->WarnMsgCounter() + console->ErrorMsgCounter(), 0);
    EXPECT_EQ(console->infoCountText->GetText(), "i");
    EXPECT_EQ(console->warnCountText->GetText(), "!");
    EXPECT_EQ(console->errorCountText->GetText(), "!!!");
    EXPECT_FALSE(console->errorAlert->ActiveSelf());
}

TEST_F(DebugConsoleTest, CommandsIgnoreCaseAndPrintWhatTheyDo)
{
    Console::Log("something");
    StepFrames();
    // The clear command runs in capitals and with words after it, and clears its own echo too.
    Run("CLS ignored words");
    EXPECT_EQ(console->InfoMsgCounter(), 0);
    EXPECT_TRUE(console->Entries().empty());
    Run("version");
    EXPECT_EQ(console->InfoMsgCounter(), 1) << "the echo is not counted; the version line is";

    Run("help");
    EXPECT_THAT(LastText(), testing::StartsWith("Commands:\n"));
    EXPECT_THAT(LastText(), testing::HasSubstr("\ncls              Clear console\n"));
    EXPECT_THAT(LastText(), testing::HasSubstr("\n\nValues:\nanalytics_log    "));

    Run("nothing_such");
    EXPECT_EQ(LastText(), "Unknown command: nothing_such");
    Run("fps true");
    EXPECT_EQ(LastText(), "fps = true");
    Run("fps");
    EXPECT_EQ(LastText(), "fps = True");
    Run("analytics_log ");
    EXPECT_EQ(LastText(), "Something wrong with parameter!");
    EXPECT_EQ(console->inputField->GetText(), "analytics_log ") << "a failed line stays for correction";

    // Submitting a line twice keeps one history entry; Up brings it back.
    console->inputField->SetText("");
    Run("scene");
    Run("scene");
    EXPECT_EQ(std::count(console->History().begin(), console->History().end(), "scene"), 1);
    Input::PressKey(Key::Up);
    StepFrames();
    EXPECT_EQ(console->inputField->GetText(), "scene");
}

TEST_F(DebugConsoleTest, SuggestionsTabAndTheOpeningKey)
{
    console->show(true);
    Input::TypeText("l");
    StepFrames();
    // Those that start with the text come first, then those that hold it later.
    ASSERT_FALSE(console->Suggestions().empty());
    EXPECT_EQ(console->Suggestions().front(), "loading_report");
    EXPECT_THAT(console->Suggestions(), testing::Contains("cls"));
    Input::PressKey(Key::Tab);
    StepFrames();
    EXPECT_EQ(console->inputField->GetText(), "loading_report");

    // The back-quote closes the console and never lands in its line, whatever the layout types.
    Input::PressKey(Key::BackQuote);
    Input::TypeText("\u0451`");
    StepFrames();
    EXPECT_FALSE(console->IsShown());
    EXPECT_EQ(console->inputField->GetText(), "loading_report");
    Input::PressKey(Key::BackQuote);
    StepFrames();
    EXPECT_TRUE(console->IsShown());
    EXPECT_TRUE(console->inputField->IsFocused());

    // Escape empties the line and runs nothing.
    Input::PressKey(Key::Escape);
    StepFrames();
    EXPECT_EQ(console->inputField->GetText(), "");
    EXPECT_FALSE(console->inputField->IsFocused());
}

TEST_F(DebugConsoleTest, AMarkedArgumentIsCompletedAndConverted)
{
    RegisterType<Picker>();
    Picker picker;
    DebugConsole::RegisterCommands(picker);
    console->show(true);
    Input::TypeText("pick b");
    StepFrames();
    EXPECT_THAT(console->Suggestions(), ElementsAre("banana", "blueberry"));
    Input::PressKey(Key::Down);
    StepFrames();
    EXPECT_EQ(console->inputField->GetText(), "pick banana");
    Input::PressKey(Key::Enter);
    StepFrames();
    EXPECT_EQ(picker.picked, "banana");
    Run("pick a, b");
    EXPECT_EQ(LastText(), "Wrong number of parameters!");

    // A command whose parameters a line cannot give is left out, with a warning, when it is registered.
    EXPECT_EQ(Testing::LogCount("DebugConsole: only parameters with simple type supports in this moment. Handler "
                                "'Plant' is skipped"),
              1);
    console->inputField->SetText("");
    Run("plant apple, 1");
    EXPECT_EQ(LastText(), "Unknown command: plant");
    EXPECT_EQ(picker.picked, "banana");

    // A text value takes an empty argument, where a number refuses it.
    Run("picked ");
    EXPECT_EQ(LastText(), "picked = ");
    EXPECT_EQ(picker.picked, "");
}

TEST_F(DebugConsoleTest, FiveFingersHeldAMomentOpenIt)
{
    for (int finger = 1; finger <= 5; ++finger)
    {
        Input::PressFinger(finger, {100.0f * finger, 600});
    }
    StepFrames(2);
    Input::ReleaseFinger(5);
    StepFrames(10);
    EXPECT_FALSE(console->IsShown()) << "lifting one finger re-arms the gesture";
    Input::PressFinger(5, {500, 600});
    Wait(0.3);
    EXPECT_TRUE(console->IsShown());
    for (int finger = 1; finger <= 5; ++finger)
    {
        Input::ReleaseFinger(finger);
    }
    StepFrames(2);
}

TEST_F(DebugConsoleTest, ASoftRestartMakesAFreshConsoleThatIsInCharge)
{
    SoftRestart();
    WaitForGame();
    DebugConsole* fresh = DebugConsole::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Testing::LogCount("already creaed"), 0);
    DebugConsole::Show();
    EXPECT_TRUE(fresh->IsShown());
}

TEST_F(DebugConsoleTest, TheOpenListFollowsTheNewestLineUnlessScrolledUp)
{
    console->Clear();
    console->show(false);
    // Pulled down as by its grip, with room for a few dozen rows.
    console->SetFlagOneLine(false);
    console->mainPanel->SetSizeDelta({console->mainPanel->SizeDelta().x, 900});
    console->optimizedScrollView->OnRectTransformChanged();
    const auto add = [&](int lines) {
        for (int line = 0; line < lines; ++line)
        {
            console->AddMessage(Format("line {0}", line), LogType::Log, false, false);
        }
        StepFrames();
    };
    // While the lines fit, and once they overflow, the newest is in view.
    add(3);
    add(200);
    EXPECT_FLOAT_EQ(console->optimizedScrollView->NormalizedPosition(), 0);
    add(50);
    EXPECT_FLOAT_EQ(console->optimizedScrollView->NormalizedPosition(), 0);

    // Scrolled up, the lines in view stay.
    console->optimizedScrollView->SetNormalizedPosition(0.5f);
    StepFrames();
    const float offset = console->scrollrect->Content()->AnchoredPosition().y;
    add(50);
    EXPECT_NEAR(console->scrollrect->Content()->AnchoredPosition().y, offset, 1);
    EXPECT_GT(console->optimizedScrollView->NormalizedPosition(), 0.5f);
    console->hide();
}

TEST_F(DebugConsoleTest, TheNewestEntriesAreKeptByCountAndByTextAndTheCountersCountAll)
{
    console->Clear();
    const std::size_t added = DebugConsole::MaxEntries + 5;
    for (std::size_t i = 0; i < added; ++i)
    {
        console->AddMessage(Format("line {0}", i), LogType::Log, false, false);
    }
    std::vector<DebugConsole::LogEntry> entries = console->Entries();
    EXPECT_LE(entries.size(), DebugConsole::MaxEntries);
    EXPECT_EQ(console->RowCount(), entries.size());
    EXPECT_EQ(console->InfoMsgCounter(), static_cast<int>(added));
    EXPECT_THAT(entries.front().lines, ElementsAre(Format("line {0}", added - entries.size())));
    EXPECT_THAT(entries.back().lines, ElementsAre(Format("line {0}", added - 1)));

    // Long entries go by their text, oldest first and whole, and the rows in view still show the newest lines.
    const std::string wide(1000, 'w');
    const int longOnes = static_cast<int>(DebugConsole::MaxTextBytes / wide.size()) + 500;
    for (int i = 0; i < longOnes; ++i)
    {
        console->AddMessage(wide + Format("\r\nlong {0}", i), LogType::Warning, false, false);
    }
    EXPECT_LE(console->TextBytes(), DebugConsole::MaxTextBytes);
    entries = console->Entries();
    EXPECT_THAT(entries.front().lines, ElementsAre(wide, Format("long {0}", longOnes - entries.size())));
    EXPECT_THAT(entries.back().lines, ElementsAre(wide, Format("long {0}", longOnes - 1)));
    EXPECT_EQ(console->RowCount(), 2 * entries.size());

    console->show(false);
    console->SetFlagOneLine(false);
    console->mainPanel->SetSizeDelta({console->mainPanel->SizeDelta().x, 900});
    console->optimizedScrollView->OnRectTransformChanged();
    StepFrames();
    std::vector<std::string> shown;
    for (const auto* row : console->optimizedScrollView->ActiveTemplates())
    {
        shown.emplace_back(row->text->GetText());
    }
    EXPECT_THAT(shown, testing::Contains(Format("long {0}", longOnes - 1)));
    EXPECT_THAT(shown, testing::Contains(wide));
    EXPECT_THAT(shown, testing::Each(testing::AnyOf(wide, testing::StartsWith("long "))));
    console->hide();
}

TEST_F(DebugConsoleTest, TheOpenListShowsTheRowsLeftAfterOldEntriesGoAsManyAsCame)
{
    console->Clear();
    console->show(false);
    console->SetFlagOneLine(false);
    console->mainPanel->SetSizeDelta({console->mainPanel->SizeDelta().x, 900});
    console->optimizedScrollView->OnRectTransformChanged();
    // With the information filtered out, only the warnings are rows.
    console->toggleInfo->SetIsOn(true);
    console->AddMessage("warn 0", LogType::Warning, false, true);
    for (std::size_t i = 0; i < DebugConsole::MaxEntries - 3; ++i)
    {
        console->AddMessage(Format("line {0}", i), LogType::Log, false, false);
    }
    console->AddMessage("warn 1", LogType::Warning, false, true);
    console->AddMessage("warn 2", LogType::Warning, false, true);

    // The next warning drops the oldest entries, among them the first warning: the rows are as many as before.
    console->AddMessage("warn 3", LogType::Warning, false, true);
    std::vector<std::string> shown;
    for (const auto* row : console->optimizedScrollView->ActiveTemplates())
    {
        shown.emplace_back(row->text->GetText());
    }
    EXPECT_THAT(shown, ElementsAre("warn 1", "warn 2", "warn 3"));
    console->toggleInfo->SetIsOn(false);
    console->hide();
}

} // namespace
} // namespace Game
