/*
 * Presents one in-app message in each language, closes it by its button or its close button, and
 * checks which of the two callbacks answered.
 */
#include "game/screens/marketing/win_test_message.h"
#include "platform/ui/text/text.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

namespace Game::Windows
{
namespace
{

class TestMessageWindowTest : public Testing::WindowTest
{
};

TEST_F(TestMessageWindowTest, SaysItIsALocalTestAndItsButtonOrCloseAnswersOnce)
{
    for (const auto& [language, label] :
         {std::pair{"en-US", "Local test message: no messaging service sent it"},
          std::pair{"ru-RU", "Локальное тестовое сообщение: его не прислал никакой сервис"}})
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        for (const char* button : {"Ok", "CloseButton"})
        {
            // Fresh for each round, as the callbacks hold it by reference; they must not be called
            // after the round ends.
            std::vector<std::string> heard;
            const InAppMessage message{"spring", 1, "Spring", "A present for you", "Take it", "n_rwrd?gold=5"};
            WinTestMessage::Presenter()(message,
                                        Callback<void()>(windows.get(), [&heard] { heard.push_back("button"); }),
                                        Callback<void()>(windows.get(), [&heard] { heard.push_back("dismissed"); }));
            Settle();
            // Only the label follows the language. The message and button texts come from the
            // message itself and stay the same in both.
            EXPECT_EQ(TextOf("Label"), label);
            EXPECT_EQ(TextOf("Message"), "A present for you");
            EXPECT_EQ(TextOf("Ok"), "Take it");
            EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
            KeepScreenshot(std::string("WinTestMessage.") + language);
            TapOn(button);
            // Comparing whole vectors also proves that there was exactly one answer. The
            // std::string makes the button test compare characters, not pointers.
            EXPECT_EQ(heard, std::vector<std::string>{button == std::string("Ok") ? "button" : "dismissed"});
        }
    }
}

} // namespace
} // namespace Game::Windows
