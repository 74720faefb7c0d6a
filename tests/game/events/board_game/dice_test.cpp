/*
 * Checks how a wanted total becomes dice that visibly show it, from the split into single values
 * to the recorded throws that are replayed. The recordings and spawn points come from the board
 * scene's own content, so a change to that content can fail these tests. Dice are built from JSON
 * nodes and advanced by hand, frame by frame, until they stop rolling. Single dice are tested
 * first, for the face they land on and for the pictures moved between faces; the last test drives
 * the whole Dice component through several throws.
 */
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/text_asset.h"
#include "game/events/board_game/dice.h"
#include "game/events/board_game/types.h"
#include "platform/json/json.h"
#include "platform/objects/template.h"
#include "platform/os/random.h"
#include "tests/support/resource_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <numeric>
#include <set>

namespace
{

using namespace Game::GameEvents::BoardGame;
using OrvelEngine::ResourceSystem::AssetBundlesManager;
using OrvelEngine::ResourceSystem::TextAsset;
using Platform::Node;
using Platform::Template;
namespace Physics = Platform::DicePhysics;

// File names are appended directly, so the closing slash is needed. The folder holds both the
// recordings and the scene with the spawn points.
constexpr const char* ScenesFolder = "Assets/GameData/_scenes/event_boardgame_ms/";

/// The six face pictures of a test die; face f shows picture f.
constexpr const char* DieJson = R"({"class": "Die", "materials": ["f1", "f2", "f3", "f4", "f5", "f6"]})";

class DiceTest : public Testing::ResourceTest
{
protected:
    // Registration comes before any node is made, because the JSON names the components by class.
    DiceTest() { RegisterBoardGameTypes(); }

    // Builds a node with a RectTransform plus the given components. The comma is written only when
    // there are components, since a trailing one would not be valid JSON; doubled braces are
    // literal braces to fmt.
    static Node& Add(const std::string& name, const std::string& components, const std::string& children = "")
    {
        const auto json = fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}}{}{}],
            "children": [{}]}})",
                                      name, components.empty() ? "" : ",", components, children);
        return Template::Parse(name, json)->Instantiate();
    }

    /// Steps the die at an uneven frame rate until it settles.
    static void Settle(Die& die)
    {
        const float frames[] = {1.0f / 60, 1.0f / 144, 1.0f / 30, 0.021f};
        // The cap ends the loop for a die that never settles. The four frames add up to about
        // 0.078 s, so 100000 frames are roughly 1950 simulated seconds, far beyond any expected
        // roll.
        for (int frame = 0; die.Rolling() && frame < 100000; ++frame)
        {
            die.Advance(frames[frame % 4]);
        }
    }

    static Platform::Json Asset(const std::string& path)
    {
        const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>(path);
        if (!asset)
        {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded and a null Json goes back. Its size is 0, which stops the first recordings
            // test at its size check.
            ADD_FAILURE() << path << " is not in the content";
            return {};
        }
        return *Platform::ParseJson(asset->Resource()->Text());
    }
};

TEST_F(DiceTest, ATotalIsSplitFromTheLastDieWithinWhatTheOthersCanMakeUp)
{
    struct Case
    {
        int total;
        int count;
        std::vector<int> only;
    };
    // Totals at either limit leave one possible split: 2 on two dice is 1 + 1, and 18 on three is
    // 6 + 6 + 6. The result can therefore be compared exactly despite the random draw.
    for (const Case& split : {Case{2, 2, {1, 1}}, Case{12, 2, {6, 6}}, Case{3, 3, {1, 1, 1}}, Case{18, 3, {6, 6, 6}}})
    {
        EXPECT_EQ(Dice::SplitTotal(split.total, split.count), split.only) << split.total;
    }
    std::set<int> lastDie;
    // With a total of 7 the last die may show any face, as the other can make up 6 down to 1. If
    // the faces are equally likely, missing one in 200 draws is practically impossible.
    for (int draw = 0; draw < 200; ++draw)
    {
        const std::vector<int> parts = Dice::SplitTotal(7, 2);
        ASSERT_EQ(parts[0] + parts[1], 7);
        lastDie.insert(parts[1]);
    }
    EXPECT_EQ(lastDie, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DiceTest, EachBuiltRecordingLandsOnItsFaceFromEverySpawnPointAtAnyFrameRate)
{
    const Platform::Json recordings = Asset(std::string(ScenesFolder) + "config.json");
    ASSERT_GE(recordings.size(), 12u);
    std::vector<Physics::Vec3> spawns;
    // A std::function, because the lambda has to call itself by name for the children. Nodes
    // without components or children fall back to empty arrays.
    const std::function<void(const Platform::Json&)> findDice = [&](const Platform::Json& node) {
        for (const auto& component : node.value("components", Platform::Json::array()))
        {
            if (component.value("class", "") == "Dice")
            {
                for (const auto& point : component["_spawnPoints"])
                {
                    spawns.push_back({point[0].get<float>(), point[1].get<float>(), point[2].get<float>()});
                }
            }
        }
        for (const auto& child : node.value("children", Platform::Json::array()))
        {
            findDice(child);
        }
    };
    findDice(Asset(std::string(ScenesFolder) + "event_boardgame_ms.scene"));
    // Without this check a scene with no spawn points would skip the inner loop and pass without a
    // single throw.
    ASSERT_EQ(spawns.size(), 2u);

    std::set<int> faces;
    for (const auto& json : recordings)
    {
        const auto read = RollInfo::FromJson(json.dump());
        ASSERT_TRUE(read);
        const RollInfo info = *read;
        faces.insert(info.value);
        for (const auto spawn : spawns)
        {
            Die& die = *Add("Die", DieJson).GetComponent<Die>();
            die.SetStart(spawn);
            // No value is required here, so the check below concerns only the physical face, which
            // must be the one stored with the recording.
            die.Roll(std::nullopt, info, {});
            Settle(die);
            EXPECT_EQ(die.RealValue(), info.value) << json.dump();
            EXPECT_EQ(die.Valid(), true);
            // This is the body's simulated time, so the limit of 2.5 s does not depend on how fast
            // the test runs.
            EXPECT_LE(die.Body().Time(), 2.5f);
            die.GetNode().Destroy();
        }
    }
    EXPECT_GE(faces.size(), 3u) << "the recordings land on too few faces";
}

TEST_F(DiceTest, TurnedFacesShowTheRequiredValueWhereTheRecordingLands)
{
    const Platform::Json recordings = Asset(std::string(ScenesFolder) + "config.json");
    std::map<int, RollInfo> byFace;
    for (const auto& json : recordings)
    {
        const auto read = RollInfo::FromJson(json.dump());
        ASSERT_TRUE(read);
        const RollInfo info = *read;
        // emplace keeps the first recording for a face and ignores later ones, so at most 6 x 6 =
        // 36 throws are made.
        byFace.emplace(info.value, info);
    }
    ASSERT_FALSE(byFace.empty());
    for (const auto& [face, info] : byFace)
    {
        for (int required = 1; required <= 6; ++required)
        {
            Die& die = *Add("Die", DieJson).GetComponent<Die>();
            die.SetStart({-1.75f, 2, 3});
            // The pictures are checked before the die is advanced, so Roll itself must have mapped
            // them.
            die.Roll(required, info, {});
            // The picture of the required face now lies on the face the recording lands on.
            EXPECT_EQ(die.MappedMaterials()[static_cast<std::size_t>(face - 1)], fmt::format("f{}", required));
            // The mapping must only rearrange the pictures: six in all and six different ones,
            // with none doubled or dropped.
            std::multiset<std::string> pictures(die.MappedMaterials().begin(), die.MappedMaterials().end());
            EXPECT_EQ(pictures.size(), 6u);
            EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), 6u) << "a picture was lost";
            Settle(die);
            EXPECT_EQ(die.RealValue(), face);
            // RealValue is the face landed on and Value the picture seen there. With a recording
            // for face 4 and a required 2, slot 3 holds "f2", RealValue gives 4 and Value gives 2.
            EXPECT_EQ(die.Value(), required) << "face " << face;
            die.GetNode().Destroy();
        }
    }
}

TEST_F(DiceTest, ForcedThrowsUseEachRecordingOncePerCycleAndOtherTotalsFallAtRandom)
{
    // Made outside a scene of the content, the dice find no recordings of their own.
    Testing::ExpectError(": Couldn't get scene path!");
    Node& dice = Add("Dice", R"({"class": "Dice", "_spawnPoints": [[-1.75, 2, 3], [1.75, 2, 3]],
        "_content": "Content", "_dieTemplate": "Template", "_throwForce": [0, 8, -14]})",
                     fmt::format(R"({{"name": "Content", "components": [{{"class": "RectTransform"}}]}},
                         {{"name": "Template", "active": false, "components": [{{"class": "RectTransform"}}, {}]}})",
                                 DieJson));
    auto& component = *dice.GetComponent<Dice>();
    const Platform::Json recordings = Asset(std::string(ScenesFolder) + "config.json");
    std::vector<RollInfo> four;
    // Two dice take one recording each, so two throws use 2 x 2 = 4 recordings, exactly one cycle.
    for (std::size_t index = 0; index < 4; ++index)
    {
        auto read = RollInfo::FromJson(recordings[index].dump());
        ASSERT_TRUE(read);
        RollInfo info = *read;
        info.torque.x += static_cast<float>(index) * 1e-3f; // tells them apart
        four.push_back(info);
    }
    component.SetRollInfos(four);

    std::multiset<float> used;
    int reported = 0;
    for (int throwIndex = 0; throwIndex < 2; ++throwIndex)
    {
        component.Clear();
        // Roll only starts the throw; the total is reported once the dice have been advanced until
        // they settle.
        component.Roll(7, [&](int total) { reported = total; });
        for (const auto& die : component.AllDice())
        {
            Settle(*die);
        }
        EXPECT_EQ(reported, 7);
        for (const RollInfo& info : component.CurrentRollInfos())
        {
            used.insert(info.torque.x);
        }
    }
    std::multiset<float> expected;
    for (const RollInfo& info : four)
    {
        expected.insert(info.torque.x);
    }
    // A recording used twice within the cycle would leave another unused, and the two multisets
    // would differ.
    EXPECT_EQ(used, expected);

    Testing::ExpectError(": Required value less than number of dice!");
    component.Clear();
    // Two dice cannot show less than 1 + 1 = 2, so a total of 1 is refused with the error expected
    // above. The throw still happens and reports a random total.
    component.Roll(1, [&](int total) { reported = total; });
    for (const auto& die : component.AllDice())
    {
        // A value of 0 marks a throw that does not follow a recording.
        EXPECT_EQ(component.CurrentRollInfos()[0].value, 0);
        Settle(*die);
    }
    EXPECT_EQ(Testing::LogCount(": Roll: "), 0);
    EXPECT_GE(reported, 2);
    EXPECT_LE(reported, 12);
}

} // namespace
