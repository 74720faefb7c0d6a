#include "platform/json/json_mapper.h"
#include "platform/json/member_list_json.h"

#include "platform/math/vector.h"
#include "platform/text/maps.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

struct Prize
{
    DayOfWeek day = DayOfWeek::Sunday;
    int amount = 0;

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
    const std::string text =
        R"({"id":9007199254740993,"name":"Яна","volume":0.1,"muted":true,"level":3,)"
        R"("prizes":[{"day":5,"amount":2}],"notes":{"9":"a","1":"b"},"best":{"day":1,"amount":7}})";
    const Result<Profile> profile = FromJsonText<Profile>(text);
    ASSERT_TRUE(profile) << profile.Error();
    EXPECT_EQ(profile->id, 9007199254740993);
    EXPECT_EQ(ToJsonText(*profile), text);

    EXPECT_EQ(ToJsonText(Vector3(1, 0.5F, 0), {.omitDefaults = true}), R"({"x":1.0,"y":0.5,"z":0.0})");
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
        list("rank", &Stake::rank)("amount", &Stake::amount, JsonWrite::Always);
    }
    void MapJson(JsonMapper& json) { MapMembers(json, *this); }
};

TEST(JsonMapper, AModelThatListsItsMembersOnceMapsThemWithTheirRules)
{
    EXPECT_EQ(ToJsonText(Stake{}, {.omitDefaults = true}), R"({"amount":0})");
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
    profile.level = 0;
    profile.prizes.emplace_back();
    EXPECT_EQ(ToJsonText(profile, {.omitDefaults = true}),
              R"({"name":"","level":0,"prizes":[{"amount":0}],"notes":{}})");

    // An empty text is no default: left out, it would come back as the model's own.
    struct Signed
    {
        std::string signature = "Anonymous";

        void MapJson(JsonMapper& json) { json.OmitDefaults().Member("signature", signature); }
    };
    EXPECT_EQ(FromJsonText<Signed>(ToJsonText(Signed{""}))->signature, "");
}

TEST(JsonMapper, FillsAnExistingObjectLeniently)
{
    Profile profile{.id = 5, .name = "kept", .prizes = {{}, {}}};
    ASSERT_TRUE(
        FillFromJsonText(R"({"ID":"12","level":4.0,"muted":1,"prizes":[{"day":"Monday"}],"other":[]})", profile));
    EXPECT_EQ(profile.id, 12);
    EXPECT_EQ(profile.name, "kept");
    EXPECT_EQ(profile.level, 4);
    EXPECT_TRUE(profile.muted);
    ASSERT_EQ(profile.prizes.size(), 1U);
    EXPECT_EQ(profile.prizes[0].day, DayOfWeek::Monday);

    ASSERT_TRUE(FillFromJsonText("{}", profile, {.resetMissing = true}));
    EXPECT_EQ(profile.name, "");
}

TEST(JsonMapper, ReportsWhatIsWrongAndWhere)
{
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
            json.Custom(
                "word", [this](const Json& value) { word = Strings::ToLower(value.get<std::string>()); },
                [this] { return Json(Strings::ToUpper(word)); });
        }
    };
    EXPECT_EQ(FromJsonText<Shout>(R"({"word":"HEY"})")->word, "hey");
    EXPECT_EQ(ToJsonText(Shout{"hey"}), R"({"word":"HEY"})");
    EXPECT_FALSE(FromJsonText<Shout>(R"({"word":1})"));
}

} // namespace
} // namespace Platform
