/*
 * Checks the text form of action parameters in both directions, with type letters before the colon
 * and semicolons between parameters. Values that cannot survive the round trip must be refused on
 * writing, and damaged text must yield no parameters at all.
 */
#include "engine/actions/params_serializer.h"

#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace OrvelEngine::Actions
{
namespace
{

using Kind = DbValue::Kind;
using Parameters = std::vector<Parameter>;

// A top-level string may hold colons, commas and brackets, since only the semicolon ends it. Null
// and the empty string stay distinct as n: and s:.
TEST(ParamsSerializerTest, WritesAndReadsTheStoredFormat)
{
    const std::vector<std::pair<Parameters, std::string>> cases{
        {{DbValue("main"), DbValue(5), DbValue(), DbValue(true)}, "s:main;i:5;n:;b:True"},
        {{DbValue("a:b, [c]"), DbValue(""), DbValue(0.1f), DbValue(-2.5)}, "s:a:b, [c];s:;f:0.1;d:-2.5"},
        {{ParameterList{Kind::Int32, {1, 2, 3}}, ParameterList{Kind::String, {}}}, "l:i[1,2,3];l:s[]"},
    };
    for (const auto& [values, text] : cases)
    {
        EXPECT_EQ(ParamsSerializer::Serialize(values), text);
        EXPECT_EQ(ParamsSerializer::Deserialize(text), values) << text;
    }
}

TEST(ParamsSerializerTest, RefusesWhatWouldNotReadBackTheSame)
{
    Testing::ExpectError("type 'Int64' doesn't supported!");
    Testing::ExpectError("can't serialize");
    // Unescaped, the string a;i:1 would read back as two parameters, and a,b inside a list as two
    // elements.
    for (const Parameter& value : Parameters{DbValue(std::int64_t{5}), DbValue("a;i:1"),
                                             ParameterList{Kind::String, {"a,b"}}, ParameterList{Kind::String, {"a]"}}})
    {
        EXPECT_EQ(ParamsSerializer::Serialize({value}), std::nullopt);
    }
}

TEST(ParamsSerializerTest, ReadsAllOrNothing)
{
    Testing::ExpectError("trying to deserialize empty string");
    Testing::ExpectError("error on deserialize parameters");
    // A valid start does not help: i:1; fails on the empty parameter after its separator.
    for (const char* text : {"", "i:x", "s", ":5", "q:5", "i:1;", "i:1;l:q[1]", "l:i[1,x]", "l:i[1", "l:i"})
    {
        EXPECT_EQ(ParamsSerializer::Deserialize(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace OrvelEngine::Actions
