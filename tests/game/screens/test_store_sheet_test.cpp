/*
 * Opens the test store's purchase sheet for a sample product, dismisses it in different ways and
 * checks the answer that reaches the callback. Open shows the sheet and lets it settle, Sheet
 * looks it up afresh on each call, and Tap presses a part at the centre of its screen bounds.
 * Answers collect in one list for the whole test, so a second sheet adds to what the first one
 * left.
 */
#include "engine/core/app_global.h"
#include "game/screens/store/test_store_sheet.h"
#include "platform/input/input.h"
#include "platform/objects/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/support/window_test.h"

namespace Game::Store
{
namespace
{

using Platform::Billing::TestStoreAnswer;

class TestStoreSheetTest : public Testing::WindowTest
{
protected:
    void Open(const std::string& language = "en-US")
    {
        UseLanguage(language);
        TestStoreSheetView::Prompt()({"diamonds_1", "A handful of diamonds", "$0.99"},
                                     {[this](TestStoreAnswer answer) { answers.push_back(answer); }});
        Settle();
    }

    static Platform::Node* Sheet(const char* part = nullptr)
    {
        Platform::Node* sheet = nullptr;
        for (Platform::Node* root : Platform::Scenes::AllRoots())
        {
            // The first match is kept while the loop runs on. A root's own name is compared too,
            // so the sheet is found whether it is a root itself or sits below one.
            sheet = sheet ? sheet : root->Name() == "TestStoreSheet" ? root : root->FindDescendant("TestStoreSheet");
        }
        return sheet && part ? sheet->FindDescendant(part) : sheet;
    }

    static void Tap(const char* part)
    {
        TapAt(Sheet(part)->GetComponent<Platform::RectTransform>()->ScreenBounds().Center());
    }

    std::vector<TestStoreAnswer> answers;
};

TEST_F(TestStoreSheetTest, TheSheetSaysNothingIsChargedAndAnswersOnceWithTheButtonTapped)
{
    Open();
    ASSERT_TRUE(Sheet());
    EXPECT_EQ(Sheet("Notice")->GetComponent<Platform::Text>()->GetText(), "Test store: nothing is charged");
    EXPECT_EQ(Sheet("Product")->GetComponent<Platform::Text>()->GetText(), "A handful of diamonds");
    EXPECT_EQ(Sheet("Price")->GetComponent<Platform::Text>()->GetText(), "$0.99");
    EXPECT_FALSE(AppGlobal::UserControlsEnabled()) << "the game waits behind the sheet";
    KeepScreenshot("test_store_sheet");
    Tap("Pending");
    // Comparing the whole list, not just its last entry, proves that one tap gave exactly one
    // answer.
    EXPECT_EQ(answers, std::vector{TestStoreAnswer::Pending});
    EXPECT_FALSE(Sheet());
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());

    Open();
    Tap("Buy");
    EXPECT_EQ(answers.back(), TestStoreAnswer::Buy);
}

TEST_F(TestStoreSheetTest, TheBackKeyAndAVanishingSheetCancel)
{
    Open("ru-RU");
    EXPECT_EQ(Sheet("Notice")->GetComponent<Platform::Text>()->GetText(), "Тестовый магазин: деньги не списываются");
    EXPECT_FALSE(Sheet("Notice")->GetComponent<Platform::Text>()->Overflows());
    KeepScreenshot("test_store_sheet_ru");
    PressKey(Platform::Key::Escape);
    EXPECT_EQ(answers, std::vector{TestStoreAnswer::Cancel});

    Open();
    // No button or key takes part here: the loss of the node alone has to add the second Cancel.
    Sheet()->Destroy();
    Settle();
    EXPECT_EQ(answers, (std::vector{TestStoreAnswer::Cancel, TestStoreAnswer::Cancel}));
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
}

} // namespace
} // namespace Game::Store
