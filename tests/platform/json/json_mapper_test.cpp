/*
 * Checks how C++ models are read from JSON and written to it, where one MapJson function per model
 * serves both directions. The first tests cover round trips, omitted defaults, lenient filling,
 * error texts and custom conversions. Two further tests take the Json tree as the measure: reading
 * or writing text directly must give what ParseJson, FillFromJson, ToJson and DumpJson give. The
 * last test counts heap allocations when the same text and model are used again.
 */
#include "platform/json/json_mapper.h"
#include "platform/json/member_list_json.h"

#include "platform/math/vector.h"
#include "platform/text/maps.h"
#include "tests/support/heap_count.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>

namespace Platform
{
namespace
{

struct Prize
{
    DayOfWeek day = DayOfWeek::Sunday;
    int amount = 0;

    // JsonWrite::Always keeps amount in the text even when defaults are omitted, so a default
    // Prize is written as {"amount":0} and not as {}.
    void MapJson(JsonMapper& json) { json.Member("day", day).Member("amount", amount, JsonWrite::Always); }
};

struct Profile
{
    int64_t id = 0;
    std::string name;
    float volume = 0;
    bool muted = false;
    std::optional<int> level;
    std::vector<Prize> prizes;
    OrderedMap<int, std::string> notes;
    std::shared_ptr<Prize> best;

    void MapJson(JsonMapper& json)
    {
        // The order of these calls is the order of the written text, and the round trip compares
        // that text exactly, so moving a member changes the result.
        json.Member("id", id)
            .Member("name", name)
            .Member("volume", volume)
            .Member("muted", muted)
            .Member("level", level)
            .Member("prizes", prizes)
            .Member("notes", notes)
            .Member("best", best);
    }
};

TEST(JsonMapper, RoundTripsInWireOrderWithExactNumbers)
{
    // The id is 2^53 + 1, which a double would round to 9007199254740992, so it survives only if
    // it never passes through one. The notes have 9 before 1, which an order by key would turn
    // round.
    const std::string text =
        R"({"id":9007199254740993,"name":"Яна","volume":0.1,"muted":true,"level":3,)"
        R"("prizes":[{"day":5,"amount":2}],"notes":{"9":"a","1":"b"},"best":{"day":1,"amount":7}})";
    const Result<Profile> profile = FromJsonText<Profile>(text);
    ASSERT_TRUE(profile) << profile.Error();
    EXPECT_EQ(profile->id, 9007199254740993);
    EXPECT_EQ(ToJsonText(*profile), text);

    // A vector writes all its components even with omitDefaults, and whole numbers keep their
    // ".0".
    EXPECT_EQ(ToJsonText(Vector3(1, 0.5F, 0), {.omitDefaults = true}), R"({"x":1.0,"y":0.5,"z":0.0})");
    // The single tick would be lost if the text rounded the time to a coarser unit.
    const DateTime time = DateTime(2024, 3, 1).AddTicks(1);
    EXPECT_EQ(*FromJsonText<DateTime>(ToJsonText(time)), time);
}

/// Lists its members once, with a write rule for one of them.
struct Stake
{
    int rank = 0;
    int amount = 0;

    template <class List>
    static void Members(List& list)
    {
        // The list is called again on what its first call returned, so whatever is passed as List
        // must return something callable with the same arguments, with or without a write rule.
        list("rank", &Stake::rank)("amount", &Stake::amount, JsonWrite::Always);
    }
    void MapJson(JsonMapper& json) { MapMembers(json, *this); }
};

TEST(JsonMapper, AModelThatListsItsMembersOnceMapsThemWithTheirRules)
{
    EXPECT_EQ(ToJsonText(Stake{}, {.omitDefaults = true}), R"({"amount":0})");
    // The text names amount before rank; the members are found by name, and writing goes back to
    // the order of Members.
    const Result<Stake> stake = FromJsonText<Stake>(R"({"amount":5,"rank":2})");
    ASSERT_TRUE(stake) << stake.Error();
    EXPECT_EQ(stake->rank, 2);
    EXPECT_EQ(ToJsonText(*stake), R"({"rank":2,"amount":5})");
}

TEST(JsonMapper, OmitsDefaultsOnlyWhenAsked)
{
    Profile profile;
    EXPECT_EQ(ToJsonText(profile),
              R"({"id":0,"name":"","volume":0.0,"muted":false,"level":null,"prizes":[],"notes":{},"best":null})");
    // An optional that holds a value is no default, even at 0, so level is written while id,
    // volume, muted and best are left out. The added prize loses its day but keeps its amount.
    profile.level = 0;
    profile.prizes.emplace_back();
    EXPECT_EQ(ToJsonText(profile, {.omitDefaults = true}),
              R"({"name":"","level":0,"prizes":[{"amount":0}],"notes":{}})");

    // An empty text is no default: left out, it would come back as the model's own.
    struct Signed
    {
        std::string signature = "Anonymous";

        // OmitDefaults turns the option on from inside the model, so the caller passes none.
        void MapJson(JsonMapper& json) { json.OmitDefaults().Member("signature", signature); }
    };
    EXPECT_EQ(FromJsonText<Signed>(ToJsonText(Signed{""}))->signature, "");
}

TEST(JsonMapper, FillsAnExistingObjectLeniently)
{
    // The two prizes are there to show that a list in the text replaces the old one instead of
    // adding to it: one prize is left. The text also has a name in another case, a number as text,
    // 4.0 for an integer, 1 for a bool, an enumerator by name and an unknown member, and none of
    // these is an error.
    Profile profile{.id = 5, .name = "kept", .prizes = {{}, {}}};
    ASSERT_TRUE(
        FillFromJsonText(R"({"ID":"12","level":4.0,"muted":1,"prizes":[{"day":"Monday"}],"other":[]})", profile));
    EXPECT_EQ(profile.id, 12);
    EXPECT_EQ(profile.name, "kept");
    EXPECT_EQ(profile.level, 4);
    EXPECT_TRUE(profile.muted);
    ASSERT_EQ(profile.prizes.size(), 1U);
    EXPECT_EQ(profile.prizes[0].day, DayOfWeek::Monday);

    // With resetMissing a member that the text lacks goes back to its default, so the name that
    // survived the first fill is now cleared.
    ASSERT_TRUE(FillFromJsonText("{}", profile, {.resetMissing = true}));
    EXPECT_EQ(profile.name, "");
}

TEST(JsonMapper, ReportsWhatIsWrongAndWhere)
{
    // The path in a message names the members from the outside in, without the index in a list.
    // 2147483648 is one more than an int can hold. The last case has 100,000 nested lists, which
    // must end in an error and not in an exhausted stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"prizes":[{"amount":true}]})", "prizes: amount: true is not an integer"},
        {R"({"level":2147483648})", "level: 2147483648 is not an integer from"},
        {R"({"level":1.5})", "level: 1.5 is not an integer"},
        {R"({"id":null})", "id: null is not an integer"},
        {R"({"prizes":7})", "prizes: 7 is not a list"},
        {"[1]", "is not an object"},
        {R"({"id":)", "parse error"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "nested too deeply"},
    };
    for (const auto& [text, error] : cases)
    {
        EXPECT_THAT(FromJsonText<Profile>(text).Error(), testing::HasSubstr(error));
    }
}

TEST(JsonMapper, RunsCustomConversions)
{
    struct Shout
    {
        std::string word;

        void MapJson(JsonMapper& json)
        {
            // The first function reads and the second writes. They are no inverse of each other
            // for mixed case: "HEY" is held as "hey" and written as "HEY" again.
            json.Custom(
                "word", [this](const Json& value) { word = Strings::ToLower(value.get<std::string>()); },
                [this] { return Json(Strings::ToUpper(word)); });
        }
    };
    EXPECT_EQ(FromJsonText<Shout>(R"({"word":"HEY"})")->word, "hey");
    EXPECT_EQ(ToJsonText(Shout{"hey"}), R"({"word":"HEY"})");
    // A conversion that cannot take its value, here a number where it asks for a text, makes the
    // whole read fail.
    EXPECT_FALSE(FromJsonText<Shout>(R"({"word":1})"));
}

/// Holds what a text gives as the tree holds it, to compare the two ways of reading.
struct Anything
{
    Json any;
    double real = 0;
    std::string text;
    std::map<std::string, int> counts;
    std::optional<Profile> profile;

    void MapJson(JsonMapper& json)
    {
        json.Member("any", any)
            .Member("real", real)
            .Member("text", text)
            .Member("counts", counts)
            .Member("profile", profile);
    }
};

/// The text read straight into the model and read through a tree give the same model, or the same error.
void ExpectBothReadsAgree(const std::string& text)
{
    Anything straight;
    Anything throughTree;
    const Result<> read = FillFromJsonText(text, straight);
    const Result<Json> tree = ParseJson(text);
    // A text that does not parse has no tree to fill from, so its parse error stands as the result
    // of this way and is compared like any other.
    const Result<> readTree = tree ? FillFromJson(*tree, throughTree) : Result<>(Failure{tree.Error()});
    // A failed assertion returns from this function only, so the caller still goes on to the next
    // text.
    ASSERT_EQ(static_cast<bool>(read), static_cast<bool>(readTree)) << text;
    if (read)
    {
        // Comparing dumps covers each member that Anything maps and needs no operator== on the
        // models.
        EXPECT_EQ(DumpJson(ToJson(straight)), DumpJson(ToJson(throughTree))) << text;
    }
    else
    {
        EXPECT_EQ(read.Error(), readTree.Error()) << text;
    }
}

TEST(JsonMapper, ReadsStraightIntoTheModelAsThroughATree)
{
    // Malformed texts count as much as good ones, since the error must be the same too. At the
    // edges, 18446744073709551615 is the largest unsigned 64-bit integer and -9223372036854775808
    // the smallest signed one, so the number listed after each is just out of range.
    const std::string texts[] = {
        // Numbers at and past the edges of 64 bits and of doubles.
        R"({"any":[0,-0,-0.0,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]})",
        R"({"any":[1e400,-1e400,1e-400,5e-324,2.2250738585072014e-308,1.7976931348623157e308,0.1,1E5,12.5e-1]})",
        R"({"real":"2.5","profile":{"id":"-7","level":"3","muted":"TRUE","volume":"0.25"}})",
        R"({"profile":{"id":18446744073709551615}})",
        R"({"profile":{"id":-9223372036854775809}})",
        R"({"profile":{"level":[1]}})",
        R"({"text":{"a":1}})",
        // Escapes, pairs of surrogates and what may not stand alone.
        R"({"text":"a\"\\\/\b\f\n\r\t\u0000\u00e9\u20AC\ud83d\ude00"})",
        R"({"text":"\ud83d"})",
        R"({"text":"\ude00x"})",
        R"({"text":"\ud83d\u0041"})",
        R"({"text":"\u12"})",
        "{\"text\":\"\xff\"}",
        "{\"text\":\"\xed\xa0\x80\"}",
        "{\"text\":\"\xf4\x90\x80\x80\"}",
        "{\"text\":\"tab\there\"}",
        // A name given twice, or in another case: the tree keeps the first place and the last value.
        R"({"text":"a","TEXT":"b","text":"c"})",
        R"({"TEXT":"b","Text":"c","TEXT":"d"})",
        R"({"counts":{"a":1,"b":2,"a":3}})",
        R"({"profile":{"notes":{"1":"x","01":"y"}}})",
        R"({"profile":{"prizes":[{"day":"Friday"},{"day":2,"DAY":3}]}})",
        // Comments, a byte order mark, space, and what is no JSON.
        "\xEF\xBB\xBF {\"real\" /* c */ : 1 // d\n}",
        "{\"real\":1} /* open",
        "{\"real\":1} /",
        "\xEF\xBB{}",
        R"({"real":01})",
        R"({"real":1.})",
        R"({"real":-})",
        R"({"any":[1,]})",
        R"({"any":{"a":1,}})",
        R"({"any":tru})",
        R"({"any":[true,false,null,{},[],""]})",
        "",
        "null",
        "[]",
        R"("text")",
        R"({"counts":[]})",
        R"({"counts":"x"})",
        R"({"profile":{"prizes":{}}})",
        std::string(300, '[') + std::string(300, ']'),
        R"({"any":)" + std::string(150, '[') + std::string(150, ']') + "}",
    };
    for (const std::string& text : texts)
    {
        ExpectBothReadsAgree(text);
    }
}

TEST(JsonMapper, WritesTheTextThatTheTreeWould)
{
    Anything anything;
    anything.any = *ParseJson(R"({"b":[1,-2,3.5,"\u001f\"",null,true],"a":{}})");
    // JSON has no form for NaN, so this checks that both ways put the same thing in its place.
    anything.real = std::nan("");
    anything.text = "quote\" back\\ \b\f\n\r\t \x01\x1f\x7f é € 😀";
    anything.counts = {{"x", 0}, {"y\n", -3}};
    anything.profile.emplace();
    anything.profile->prizes = {{DayOfWeek::Monday, 0}, {}};
    anything.profile->notes = {{3, "three"}, {-1, ""}};
    anything.profile->best = std::make_shared<Prize>();

    for (const JsonOptions options : {JsonOptions{}, JsonOptions{.omitDefaults = true}, JsonOptions{.omitNulls = true}})
    {
        // -0.0F equals 0.0F but has another sign, so it shows whether both ways judge a default
        // alike. 3e-40F is below the smallest normal float, and 16777216 is 2^24, where floats
        // stop holding every integer.
        for (const float volume : {0.0F, -0.0F, 0.1F, 1e20F, 3e-40F, -1.5F, 16777216.0F, INFINITY, NAN})
        {
            anything.profile->volume = volume;
            EXPECT_EQ(ToJsonText(anything, options), DumpJson(ToJson(anything, options))) << volume;
        }
        // Malformed UTF-8 is replaced alike.
        for (const char* text : {"\xff", "a\xc3", "\xed\xa0\x80", "\xf0\x9f\x98"})
        {
            // In turn: a byte that UTF-8 never uses, a first byte without its second, an encoded
            // surrogate, and a four-byte character cut after three. The text is not put back, so
            // the next options run their volumes with the last of these.
            anything.text = text;
            EXPECT_EQ(ToJsonText(anything, options), DumpJson(ToJson(anything, options))) << text;
        }
    }

    // A name written twice stands once in the tree, with the last value.
    struct Twice
    {
        int first = 1;
        int second = 2;

        // The second "n" must replace the value of the first in its place, although "m" has been
        // written in between.
        void MapJson(JsonMapper& json) { json.Member("n", first).Member("m", first).Member("n", second); }
    };
    EXPECT_EQ(ToJsonText(Twice{}), R"({"n":2,"m":1})");
    // In a list each object has names of its own: the "n" of the second object must not replace
    // that of the first.
    EXPECT_EQ(ToJsonText(std::vector<Twice>(2)), R"([{"n":2,"m":1},{"n":2,"m":1}])");
}

TEST(JsonMapper, ATextWrittenAndReadAgainTakesNothingFromTheHeap)
{
    Profile profile{.id = 7, .name = "a name longer than a short text", .volume = 0.5F, .level = 3};
    profile.best = std::make_shared<Prize>(Prize{DayOfWeek::Friday, 4});
    std::string text;
    Profile read;
    // Lists and maps are built anew, so this profile has none; the rest reuses what the text and model have.
    const auto writeAndRead = [&] {
        WriteJsonText(profile, text);
        return static_cast<bool>(FillFromJsonText(text, read));
    };
    // This first round may allocate: it grows the text, the name and the object behind best. The
    // second must find all of that still there, so replacing best by a new object instead of
    // filling it would show up in the count.
    ASSERT_TRUE(writeAndRead());
    const std::int64_t before = Testing::HeapAllocations();
    ASSERT_TRUE(writeAndRead());
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(read.name, profile.name);
    EXPECT_EQ(read.best->amount, 4);
    EXPECT_EQ(text, DumpJson(ToJson(profile)));
}

} // namespace
} // namespace Platform
