/*
 * These tests open the game's stock dialogs and check their texts, buttons and answers as a player
 * would meet them, by typing, tapping and pressing keys. The first test sweeps the dialogs by name
 * in two languages, and the later ones open one dialog type at a time and look at its own rules.
 * Input takes effect only when frames are stepped, so the helpers do this before anything is
 * checked.
 */
#include "engine/ui/windows/native_dialog.h"
#include "game/ui/dialogs/win_confirm_pin.h"
#include "game/ui/dialogs/win_progress.h"
#include "platform/os/alerts.h"
#include "platform/ui/text/text.h"
#include "tests/support/window_test.h"

namespace Game::Windows
{
namespace
{

class DialogsTest : public Testing::WindowTest
{
protected:
    // The frames let the focused input field take the typed text before the test goes on.
    static void TypeIn(std::string_view text)
    {
        Input::TypeText(text);
        StepFrames();
    }
};

TEST_F(DialogsTest, EachDialogFitsInBothLanguagesAndLeavesByTheBackKey)
{
    const std::string message = "The board is full! Merge or sell some items to make room for new ones.";
    const std::vector<std::pair<std::string, WindowArgs>> dialogs{
        {"Win1BtnDlg", {message}},
        {"Win2BtnDlg", {"Sell this item?"}},
        {"WinPopup", {message}},
        {"WinCharDialog", {message}},
        {"WinInputText", {"What shall we call you?"}},
        {"WinConfirmPin", {"Erase progress?", "This cannot be undone. Type {0} to go on."}},
        {"WinProgress", {"Fetching new levels"}},
        {"WinWaiting", {}},
        {"WinPause", {}},
        {"WinCheats", {}},
    };
    for (const std::string language : {"en-US", "ru-RU"})
    {
        // Set before the dialogs open, so that they are built with the texts of this language.
        UseLanguage(language);
        for (const auto& [name, args] : dialogs)
        {
            SCOPED_TRACE(name + " in " + language);
            const Ref<WindowAbstract> window = windows->OpenWindow(name, args);
            ASSERT_TRUE(window);
            // The qualified call runs Object's own ToString even where a window class overrides
            // it.
            EXPECT_EQ(window->Object::ToString(), "Game.Windows." + name);
            if (auto* progress = dynamic_cast<WinProgress*>(window.Get()))
            {
                // Supplied before Settle, so the screenshot and the text check see a bar that is
                // part full with its label.
                progress->progressFunc = [] { return WinProgress::Progress{0.6f, "6 / 10"}; };
            }
            Settle();
            KeepScreenshot(name + "." + language);
            EXPECT_THAT(BrokenTexts(), testing::IsEmpty());

            PressKey(Key::Escape);
            // The reference becomes null once the window is gone. WinWaiting alone ignores the
            // back key, and the call below removes it before the next dialog opens.
            EXPECT_EQ(window != nullptr, name == "WinWaiting");
            windows->DestroyAllWindows();
        }
    }
}

TEST_F(DialogsTest, ArgumentsReplaceTheTemplatesTexts)
{
    // A null button text keeps the template's own "OK".
    Open<Win1BtnDlg>({"Saved", nullptr});
    EXPECT_EQ(TextOf("Message") + "|" + TextOf("Ok"), "Saved|OK");
    TapOutside();
    ASSERT_TRUE(windows->TopWindow());

    // The third argument allows closing by a tap outside; without it the dialog above stayed open.
    const auto loose = Open<Win1BtnDlg>({"Saved", "Fine", true});
    EXPECT_EQ(TextOf("Ok"), "Fine");
    TapOutside();
    EXPECT_FALSE(loose);

    Open<Win2BtnDlg>({"Sell?", nullptr});
    // In this dialog a null text leaves the button empty, unlike the null given to Win1BtnDlg,
    // while an argument left out keeps the template's "Cancel".
    EXPECT_EQ(TextOf("Ok") + "|" + TextOf("Cancel"), "|Cancel");
}

TEST_F(DialogsTest, EnterSubmitsAPromptOnlyWhenItsTextIsValid)
{
    const auto prompt = Open<WinInputText>();
    EXPECT_FALSE(Get<Text>("Message").GetNode().ActiveSelf());
    prompt->SetMessageText("Name?");
    EXPECT_TRUE(Get<Text>("Message").GetNode().ActiveSelf());

    std::string heard;
    // Both callbacks write to one string, so the final comparison also proves that the button
    // callback runs before the text callback.
    prompt->onOkButton = [&] { heard += "ok:"; };
    prompt->onTextEntered = [&](const std::string& text) { heard += text; };
    // Returning 0 drops the character.
    prompt->SetInputValidation([](const std::string&, int, char32_t added) { return added == U'!' ? 0 : added; });
    prompt->SetOkValidation([](const std::string& text) { return text.size() > 2; });
    // The first round leaves "An", as the "!" is dropped; two characters are too few, so Enter
    // does nothing and heard is still empty when the second round begins. Adding "n" makes "Ann",
    // which passes.
    for (const char* typed : {"A!n", "n"})
    {
        EXPECT_EQ(heard, "");
        TapOn("Input");
        TypeIn(typed);
        PressKey(Key::Enter);
    }
    EXPECT_EQ(heard, "ok:Ann");
    EXPECT_TRUE(prompt);
}

TEST_F(DialogsTest, OnlyTheShownCodeConfirms)
{
    // With "{0}" as the whole message, the text shown is the code itself, a number from 1000 to
    // 9999.
    const auto dialog = Open<WinConfirmPin>({"Erase?", "{0}"});
    const std::string pin = TextOf("Message");
    EXPECT_THAT(pin, testing::MatchesRegex("[1-9][0-9]{3}"));
    const Button& ok = Get<Button>("Ok");
    EXPECT_FALSE(ok.Interactable());
    // The right digits with a trailing space must not match; deleting the space makes them valid.
    // Nothing taps the input first, so the dialog takes typing as soon as it opens.
    TypeIn(pin + " ");
    EXPECT_FALSE(ok.Interactable());
    PressKey(Key::Backspace);
    TapOn("Ok");
    EXPECT_FALSE(dialog);

    Testing::ExpectError("WinConfirmPin: Incorrect initialization!");
    // Without the message argument there is nowhere to show the code, so Ok stays disabled.
    Open<WinConfirmPin>({"Erase?"});
    EXPECT_FALSE(Get<Button>("Ok").Interactable());
}

TEST_F(DialogsTest, ProgressFollowsItsFunction)
{
    const auto dialog = Open<WinProgress>({"Fetching"});
    WinProgress::Progress progress;
    // Captures by reference, so the values assigned next reach the dialog when it calls the
    // function in a later frame.
    dialog->progressFunc = [&] { return progress; };
    progress = {0.25f, "1 / 4"};
    StepFrames();
    EXPECT_EQ(dialog->ProgressValue(), 0.25f);
    EXPECT_EQ(TextOf("Label"), "1 / 4");
}

TEST_F(DialogsTest, ANativeQuestionReportsEachAnswer)
{
    using Result = OrvelEngine::Windows::NativeDialogResult;
    std::vector<Result> results;
    for (const AlertAnswer answer : {AlertAnswer::Positive, AlertAnswer::Negative, AlertAnswer::Dismissed})
    {
        OrvelEngine::Windows::NativeDialog::Create("Error", "Retry?", "Yes", "No",
                                                   [&](Result result) { results.push_back(result); });
        Alerts::Answer(answer);
        // The callback's result is collected only after frames have run. Dismissing the alert
        // arrives as Closed, apart from No.
        StepFrames();
    }
    EXPECT_THAT(results, testing::ElementsAre(Result::Yes, Result::No, Result::Closed));
}

} // namespace
} // namespace Game::Windows
