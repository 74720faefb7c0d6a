/*
 * Drives LocaleManager from a map of texts in memory, through the reader callback that the manager
 * calls with a path. Tests load files into named groups and read them back by group and key, which
 * pins down the line syntax, the merging of a translation with the base texts, and what a caller
 * gets when a text is absent. Errors that a step should log are announced with ExpectError before
 * that step.
 */
#include "engine/persistence/locale/locale_manager.h"

#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <map>

namespace OrvelEngine
{
namespace
{

using testing::ElementsAre;
using Testing::ExpectError;

/// The files are named below "Assets/".
LocaleManager WithFiles(std::map<std::string, std::string> files, const std::string& language = "en-US")
{
    // The map is captured by value because the parameter is gone by the time the manager calls the
    // reader. "Assets/GameData/f.txt" is looked up as "GameData/f.txt"; a path shorter than the
    // seven characters of the prefix would make substr throw.
    return LocaleManager(language, [files](const std::string& path) {
        const std::string* text = FindValue(files, path.substr(std::string_view("Assets/").size()));
        return text != nullptr ? std::optional(*text) : std::nullopt;
    });
}

TEST(LocaleManagerTest, ReadsEveryFormOfLine)
{
    // Just the first equals sign splits a line, `\n` written as two characters becomes a line
    // break, and `\t` stays as written. Quotes protect outer blanks or an empty text, while a bare
    // "key = " defines nothing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"  key  =  two words  \r\n", "two words"},
        {"KEY=last line without a break", "last line without a break"},
        {"key = \" kept \"  ", " kept "},
        {"key = ends with a quote\"", "ends with a quote"},
        {"key = a\\nb\\tc = d", "a\nb\\tc = d"},
        {"key =\ttab", "\ttab"},
        {"key = \"\"", ""},
        {"key = ", std::nullopt},
        {"\n\r\n;key = comment\n#key = another key", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        LocaleManager locale = WithFiles({{"GameData/File.txt", text}});
        ASSERT_TRUE(locale.LoadStrings("Assets/GameData/File")) << text;
        EXPECT_EQ(locale.TryGetString("file", "key"), expected) << text;
    }
}

TEST(LocaleManagerTest, ALineWithoutAnEqualsSignRejectsTheFile)
{
    ExpectError("Can't parse string");
    // Comment signs count at the very start of a line, so an indented one is an error, and so is a
    // line of blanks, although an empty line is accepted.
    for (const std::string line :
         {"   ", " ; indented", "#include \"other\" ", "#include \"\"", "#include \"a b\"", "\xff\xfe"})
    {
        LocaleManager locale = WithFiles({{"GameData/f.txt", "a = 1\n" + line + "\nb = 2"}});
        // The bad line stands between two good ones, yet "a = 1" is not kept either: no group
        // comes into being.
        EXPECT_FALSE(locale.LoadStrings("Assets/GameData/f", "", true)) << line;
        EXPECT_FALSE(locale.IsGroupExists("f"));
    }
}

TEST(LocaleManagerTest, ATranslationMayBePartial)
{
    LocaleManager locale = WithFiles({{"GameData/ui/f.txt", "#include \"part\"\nyes = Yes\nno = No"},
                                      {"GameData/ui/part.txt", "ok = OK\nback = Back"},
                                      {"GameData/shared.txt", "name = Orvel"},
                                      {"GameData/only.txt", "bye = Bye"},
                                      {"Languages/de/ui/f.txt", "yes = Ja\n#include \"part\"\n#include\"/shared\""},
                                      {"Languages/de/ui/part.txt", "back = Zurück"},
                                      {"Languages/de/shared.txt", "name = unused"}},
                                     "de");
    ASSERT_TRUE(locale.LoadStrings("Assets/gamedata/ui/f", "menu"));
    // A second load adds to the group instead of replacing it, and "menu" and "MENU" are the same
    // group.
    ASSERT_TRUE(locale.LoadStrings("Assets/GameData/only", "MENU"));

    std::vector<std::string> texts;
    const auto group = locale.GetGroup("menu");
    for (const std::string& key : group->GetKeysByRegex("."))
    {
        texts.push_back(group->GetString(key));
    }
    // The order shows the precedence: first the translation's includes ("back", "name"), then its
    // own "yes", then what the base files add ("ok", "no"), and last the second load. The leading
    // slash leads to GameData/shared.txt, so "name" is "Orvel" and not "unused".
    EXPECT_THAT(texts, ElementsAre("Zurück", "Orvel", "Ja", "OK", "No", "Bye"));
    EXPECT_EQ(locale.GetKeyByRegex("menu", "^B"), "back");
    EXPECT_FALSE(locale.IsAnyKeyMatchRegex("menu", R"(_\d+$)"));
}

TEST(LocaleManagerTest, TheFirstDefinitionWinsAndIncludeCyclesEnd)
{
    // Included entries come before the file's own lines wherever the include stands, so "a" from g
    // wins and f's own "a" is the duplicate. The include of f inside g is refused, but the load as
    // a whole succeeds.
    LocaleManager locale = WithFiles({{"GameData/f.txt", "a = own\nb = first\nB = second\n#include \"g\""},
                                      {"GameData/g.txt", "#include \"f\"\na = included"}});
    ExpectError("Duplicated key 'B' in the file: 'Assets/GameData/f'");
    ExpectError("Duplicated key 'a' in the file: 'Assets/GameData/f'");
    ExpectError("includes itself");
    ExpectError("Unable to read file: 'Assets/GameData/f'");

    EXPECT_TRUE(locale.LoadStrings("Assets/GameData/f"));
    EXPECT_EQ(locale.GetString("f", "a"), "included");
    EXPECT_EQ(locale.GetString(LocaleKey("b", "f")), "first");
}

TEST(LocaleManagerTest, AMissingTextNeverFailsTheCaller)
{
    LocaleManager locale = WithFiles({{"GameData/f.txt", ""}});
    ASSERT_TRUE(locale.LoadStrings("Assets/GameData/f"));

    ExpectError("Key 'TITLE' in group 'f' doesn't exists.");
    // The caller gets the key behind a visible mark, so a missing text shows up on screen instead
    // of stopping anything.
    EXPECT_EQ(locale.GetString("f", "TITLE"), "!L!TITLE");
    ExpectError("There is no such items group: 'g', key: 'TITLE'");
    EXPECT_EQ(locale.GetString("g", "TITLE"), "!L!TITLE");
    EXPECT_EQ(locale.GetGroup("g", true)->TryGetString("TITLE"), std::nullopt);
    EXPECT_FALSE(locale.IsGroupExists("g"));
}

TEST(LocaleManagerTest, AScenesStringsAndItemsComeAndGoTogether)
{
    LocaleManager locale =
        WithFiles({{"GameData/hall/strings.txt", "key = A door"}, {"GameData/hall/items.txt", "key = A key"}});
    EXPECT_FALSE(locale.LoadSceneStrings("yard", "Assets/GameData/yard"));
    ASSERT_TRUE(locale.LoadSceneStrings("hall", "Assets/GameData/hall"));
    EXPECT_EQ(locale.GetString("hall", "key"), "A door");
    // Both files use the name "key"; strings and items are kept apart, so neither hides the other.
    EXPECT_EQ(locale.GetItemString("hall", "key"), "A key");

    ExpectError("Localization resources for scene 'hall' is already loaded!");
    EXPECT_FALSE(locale.LoadSceneStrings("hall", "Assets/GameData/hall"));
    locale.DeleteSceneStrings("hall");
    EXPECT_FALSE(locale.IsGroupExists("hall"));
}

} // namespace
} // namespace OrvelEngine
