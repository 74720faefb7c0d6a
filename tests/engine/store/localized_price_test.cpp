/*
 * Checks how SetLocalizedPrice writes a store's price text into a label whose font may lack the
 * currency sign.
 */
#include "engine/store/in_app_product.h"
#include "platform/ui/text/text.h"
#include "tests/support/ui_test.h"

namespace OrvelEngine::PaymentSystem
{
namespace
{

class LocalizedPriceTest : public Testing::UiTest
{
protected:
    static ConsumableProduct Priced(std::string price, std::string currency)
    {
        return {"gems", "Gems", "", std::move(price), InAppProductType::Consumable, std::move(currency), 12.99f};
    }

    Platform::Text& label =
        *Add("Price", {0, 0, 300, 80}, R"({"class": "Text", "text": "before"})").GetComponent<Platform::Text>();
};

TEST_F(LocalizedPriceTest, ASignTheFontLacksBecomesTheCurrencyCode)
{
    // The game's font has the euro sign but not the yen's kanji.
    ASSERT_TRUE(label.HasGlyph(U'\u20AC'));
    ASSERT_FALSE(label.HasGlyph(U'\u5186'));
    struct Case
    {
        std::string price;
        std::string currency;
        std::string shown;
    };
    // The euro price stays as it is, since the font can draw it. For JPY the sign is dropped,
    // whether it leads or trails, and the code follows the number after a no-break space, which
    // also replaces the plain space of the last case.
    for (const Case& test :
         {Case{"12,99\u00A0\u20AC", "EUR", "12,99\u00A0\u20AC"}, Case{"\u51861\u00A0299", "JPY", "1\u00A0299\u00A0JPY"},
          Case{"1,200 \u5186", "JPY", "1,200\u00A0JPY"}})
    {
        Priced(test.price, test.currency).SetLocalizedPrice(label);
        EXPECT_EQ(label.GetText(), test.shown) << test.price;
    }

    // Resets the text left by the loop, so that an untouched label can be told from a written one.
    label.SetText("before");
    Testing::ExpectError("BaseInAppProduct: SetLocalizedPrice. Can't parse localized price \"5\u5186\"");
    Priced("5\u5186", "JPY").SetLocalizedPrice(label);
    EXPECT_EQ(label.GetText(), "before") << "a single digit does not make a price";
}

} // namespace
} // namespace OrvelEngine::PaymentSystem
