/*
 * Checks how text is parsed, broken into lines, fitted, spaced and drawn. Markup is tested on the
 * parser alone; the other tests put a label on the canvas and read line counts, font sizes, caret
 * positions, links or pixels from it. They read straight after a change without stepping a frame,
 * so the label has to bring its layout up to date when asked. The wrapping, fitting and outline
 * tests measure widths on the label itself, as these depend on the font.
 */
#include "platform/ui/text/text.h"

#include "platform/text/utf8.h"
#include "platform/ui/text/markup.h"
#include "platform/ui/text/text_sprite_asset.h"
#include "tests/support/pixels.h"
#include "tests/support/ui_test.h"

#include <cmath>

namespace
{

using namespace Platform;
using namespace Testing;

using TextTest = UiTest;

TEST(MarkupTest, TakesOutTagsAndLeavesEverythingElse)
{
    // Unknown tags and a colour that cannot be read stay as plain text, though the closing tag
    // after such a colour is still removed. A br becomes a line break, a carriage return is
    // dropped, and a lone bracket or an empty pair is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Жук</b><br>x\r\n", "Жук\nx\n"},
        {"1 < 2 <b>3 > 2", "1 < 2 3 > 2"},
        {"<i>a</i><color=nonsense>b</color><", "<i>a</i><color=nonsense>b<"},
        {"<link=\"terms\">a</link><>", "a<>"},
    };
    StyledText text;
    for (const auto& [source, shown] : cases)
    {
        text.Parse(source, true);
        EXPECT_EQ(Utf8::Encode(text.characters), shown);
    }

    // There is one style for each character. Closing the inner colour brings back the outer one,
    // so c equals a, while d stands outside both and has no colour set.
    text.Parse("<color=#f00>a<color=#00f>b</color>c</color>d", true);
    EXPECT_EQ(text.styles[0].color, text.styles[2].color);
    EXPECT_EQ(text.styles[1].color, Color::Parse("#00f"));
    EXPECT_FALSE(text.styles[3].color);

    text.Parse("<b>a</b>", false);
    EXPECT_EQ(text.characters, U"<b>a</b>");
}

TEST_F(TextTest, WrapsAtBlanksAndSplitsAWordOnlyWhenItMust)
{
    Add("label", {0, 0, 500, 500}, R"({"class": "Text", "text": "merge merge"})");
    auto& text = Get<Text>("label");
    RectTransform& rect = text.GetRectTransform();

    // Exactly the preferred width still holds one line; one unit less breaks it at the blank.
    rect.SetSizeAlong(0, text.PreferredWidth());
    EXPECT_EQ(text.LineCount(), 1);
    rect.SetSizeAlong(0, text.PreferredWidth() - 1);
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_FALSE(text.Overflows());
    // Now not even a word fits, so both are split into single letters. Ten letters make ten lines:
    // the blank gets none of its own.
    rect.SetSizeAlong(0, 1);
    EXPECT_EQ(text.LineCount(), 10);
    EXPECT_TRUE(text.Overflows());
}

TEST_F(TextTest, AutoFitShrinksNoFurtherThanNeededAndNotBelowItsLeastSize)
{
    Add("label", {0, 0, 200, 200}, R"({"class": "Text", "text": "Hi", "size": 60, "minSize": 10, "autoFit": true})");
    auto& text = Get<Text>("label");
    EXPECT_EQ(text.FittedFontSize(), 60);

    text.SetText("Достопримечательность");
    EXPECT_EQ(text.LineCount(), 1);
    // A single word is shrunk rather than split, so its width decides. The preferred width is that
    // at the full size of 60: if it were 600, a label of 200 would need size 20.
    EXPECT_NEAR(text.FittedFontSize(), 60 * 200 / text.PreferredWidth(), 0.3);

    // Far too long even at the least size, where the shrinking has to stop.
    text.SetText(std::string(200, 'W'));
    EXPECT_EQ(text.FittedFontSize(), 10);
}

TEST_F(TextTest, ColumnsSetWithSpacesLineUpWhenAsked)
{
    // "cls" is narrower than "help", but both are padded to seven characters: the descriptions start together.
    Add("label", {0, 0, 600, 200},
        R"({"class": "Text", "align": "TopLeft", "wrap": false, "text": "cls    Clear\nhelp   This"})");
    auto& text = Get<Text>("label");
    const auto gapBefore = [&text](int index) { return text.CaretRect(index).x; };
    // Indexes run through the whole text. The first line has 12 characters and a line break, so
    // the second starts at 13.
    const int clear = 7, thisHelp = 13 + 7;
    EXPECT_GT(std::abs(gapBefore(clear) - gapBefore(thisHelp)), 1) << "proportional spaces keep their own width";

    text.SetAlignsSpacedColumns(true);
    EXPECT_NEAR(gapBefore(clear), gapBefore(thisHelp), 0.01f);
    EXPECT_GT(gapBefore(thisHelp), gapBefore(13 + 4)) << "the column lies after the name";
}

TEST_F(TextTest, AnOutlineWidensOnlyTheBlanksBetweenDigitGroups)
{
    // The space at 2 and the no-break space at 6 part digit groups; the space at 10 parts a number from a word.
    Add("label", {0, 0, 800, 100},
        "{\"class\": \"Text\", \"align\": \"TopLeft\", \"wrap\": false, \"size\": 40, \"text\": \"12 345\u00A0678 "
        "a\"}");
    auto& text = Get<Text>("label");
    // The distance between the carets before and after a character is its width.
    const auto widthOf = [&text](int index) { return text.CaretRect(index + 1).x - text.CaretRect(index).x; };
    const float plain[] = {widthOf(2), widthOf(6), widthOf(10)};

    text.SetOutline(0.1f, Color::Black());
    // The outline is a share of the font size: 0.1 * 40 = 4 units on either side of the gap, so it
    // grows by 8.
    EXPECT_NEAR(widthOf(2), plain[0] + 2 * 0.1f * 40, 0.01f);
    EXPECT_NEAR(widthOf(6), plain[1] + 2 * 0.1f * 40, 0.01f);
    EXPECT_NEAR(widthOf(10), plain[2], 0.01f) << "a blank before a word keeps its width";

    // The width has to return to the plain one, so the extra must not be kept or added up from one
    // outline to the next.
    text.SetOutline(0, Color::Black());
    EXPECT_NEAR(widthOf(2), plain[0], 0.01f);
}

TEST_F(TextTest, FindsTheLinkUnderAPoint)
{
    Add("label", {0, 0, 400, 80},
        R"({"class": "Text", "align": "TopLeft", "text": "Read the\n<link=TERMS>terms</link>"})");

    // y points up, so 20 is on the second line, which holds the link. 60 is on the first line, and
    // x 300 lies to the right of the word.
    EXPECT_EQ(Get<Text>("label").FindLinkAt({20, 20}), "TERMS");
    EXPECT_FALSE(Get<Text>("label").FindLinkAt({20, 60}));
    EXPECT_FALSE(Get<Text>("label").FindLinkAt({300, 20}));
}

TEST_F(TextTest, AnIconAppearsWhenItArrivesAndCountsAsOneCharacter)
{
    Add("label", {0, 0, 400, 100},
        R"({"class": "Text", "size": 100, "align": "Left", "color": "#00f", "text": "<sprite name=\"coin\">I"})");
    auto& text = Get<Text>("label");
    // The tag counts as one character even while no asset has the icon, and nothing is drawn in
    // its place.
    EXPECT_EQ(text.CharacterCount(), 2);
    EXPECT_THAT(PixelAt(50, 50), IsColor(Black));

    const auto fallback = std::make_shared<TextSpriteAsset>();
    TextSpriteAsset::SetDefault(std::make_shared<TextSpriteAsset>());
    // The default asset stays empty, so the icon has to be found through the fallback. It is added
    // after the label was first drawn, and the label must notice this without being told.
    TextSpriteAsset::Default()->SetFallbacks({fallback});
    fallback->AddSprite("coin", {.sprite = SpriteOf(Bitmap(8, 8, Red))});
    EXPECT_THAT(PixelAt(50, 50), IsColor(Red));
    // The letter behind the icon. The text's blue applies to it, while the icon keeps its own red.
    EXPECT_THAT(PixelAt(114, 50), IsColor(Blue));

    // The icon is the first character, so it stays and the letter goes.
    text.SetVisibleCharacters(1);
    EXPECT_THAT(PixelAt(50, 50), IsColor(Red));
    EXPECT_THAT(PixelAt(114, 50), IsColor(Black));
}

} // namespace
