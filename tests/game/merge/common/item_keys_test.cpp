/*
 * Checks the text forms that the board's data goes through: item keys, blocker descriptions, and
 * the locale and picture names of a chain. Refusals are checked twice, by the returned value and
 * by the logged error. The last test compares sprite offsets. No test needs a board or a database.
 */
#include "game/merge/common/model/blocker_info.h"
#include "game/merge/common/model/chain_info.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/views/ui_helper.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace Game::MergeGames::Common
{
using Testing::ExpectError;

TEST(MergeKeys, AKeyIsUpToFourLettersAndUpToTenDigits)
{
    for (const char* key : {"a1", "abcd1234567890", "Ab3", "a1\n"})
    {
        EXPECT_TRUE(DataMapper::IsValidItemKey(key)) << key;
    }
    // One line feed after the digits still passes above, as in "a1\n", but two do not, nor does
    // one that stands in place of the digits.
    for (const char* key : {"", "#", "abcde1", "ab", "12", "a12345678901", "a-1", "a1b", "a1\n\n", "a\n"})
    {
        EXPECT_FALSE(DataMapper::IsValidItemKey(key)) << key;
    }

    EXPECT_EQ(DataMapper::TryParseBoardItemKey("a007"), (ItemKeyParts{"a", 7}));
    // Ten digits make a well-formed key, yet 9999999999 does not fit an int, so parsing fails
    // later and with another error than for "ab".
    EXPECT_FALSE(DataMapper::TryParseBoardItemKey("a9999999999"));
    ExpectError("Parse level error \"9999999999\"");
    EXPECT_FALSE(DataMapper::TryParseBoardItemKey("ab"));
    ExpectError("Incorrect item key format \"ab\"");
}

TEST(MergeKeys, ABlockerIsKeyLevelAndLook)
{
    std::optional<BlockerInfo> info;
    EXPECT_TRUE(BlockerInfo::TryCreate("A3. 2 .2a", info));
    EXPECT_EQ(info, (BlockerInfo{2, "A3", "2a"}));
    // Empty text is a success that means no blocker, and it clears the value left by the call
    // before.
    EXPECT_TRUE(BlockerInfo::TryCreate("", info));
    EXPECT_FALSE(info);

    // Each text is paired with a part of its error: level 0 has an error of its own, while a wrong
    // number of parts and a level that is no number share one.
    const std::pair<const char*, const char*> refused[] = {{"A3.0.2a", "blocker level \"A3.0.2a\""},
                                                           {"A3.1", "blocker info"},
                                                           {"A3.1.2a.x", "blocker info"},
                                                           {"A3.x.2a", "blocker info"},
                                                           {".1.2a", "item key"},
                                                           {"A3.1.", "view key"}};
    for (const auto& [text, error] : refused)
    {
        EXPECT_FALSE(BlockerInfo::TryCreate(text, info)) << text;
        ExpectError(error);
    }
}

TEST(MergeKeys, AChainNamesItsTextsAndPictures)
{
    const BaseChainInfo chain("fl", 5, "Flowers", ChainType::Item);
    EXPECT_EQ(chain.GetTitleLocaleKey(), "FLOWERS_TITLE");
    EXPECT_EQ(chain.GetItemLocaleKey(3), "FLOWERS_3");
    EXPECT_EQ(chain.GetLargeImageResourceKey(3), "flowers:flowers_3");
    EXPECT_TRUE(chain.ValidateLevel(5));
    EXPECT_FALSE(chain.ValidateLevel(6));
    ExpectError("BaseChainInfo: ValidateLevel. Incorrect level 6 for board item fl. Expected range 1..5");
}

TEST(MergeSprites, ASpriteKeepsItsOffsetFromItsCellOfTheDrawing)
{
    const Rect sprite{200, 400, 60, 60};
    EXPECT_EQ(UiHelper::GetItemOffset(5, UiHelper::CellRect1, sprite), (Vector2{-4, -4}));
    EXPECT_EQ(UiHelper::GetItemOffset(17, UiHelper::CellRect1, sprite), Vector2());
}

} // namespace Game::MergeGames::Common
