// What the event boards' settings accept, and which tasks their panel shows.

#include "game/merge/common/model/chain_info.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/merge_event_settings.h"
#include "game/merge/events/task_board.h"
#include "tests/game/merge/events/event_board_fixture.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Testing::MergeEvents
{
namespace
{

using MergeEvent1::EmitterConfig;
using MergeEvent1::MergeEventSettings;
using MergeEvent1::TaskBoard;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The constructor starts the game before it makes the settings, which take the event's database
// access out of the container and a resource manager from info. Each test therefore begins with
// settings that hold the two chains and nothing else.
class EventRules : public EventBoardTest
{
protected:
    EventRules()
    {
        Start();
        settings = MakeSettings();
    }

    /// Empty settings with an ordinary chain "ab" and a chain of emitters "em".
    std::shared_ptr<MergeEventSettings> MakeSettings() const
    {
        auto made = std::make_shared<MergeEventSettings>(*Container::Get<MergeEvent1::IDbAccess>(), info->resm.get());
        // ChainsInfo() hands out a const map, so the cast puts the chains straight into the one
        // that the settings hold. Emitter() passes this same map to each config, so a chain has to
        // be in it before a key of that chain is read.
        auto& chains = const_cast<Common::ChainsInfoMap&>(made->ChainsInfo());
        // The number is how many levels the chain has: ab1 to ab4 are keys, and ab9 is past the
        // end.
        chains.Add("ab", std::make_shared<Common::BaseChainInfo>("ab", 4, "seaside_shells", Common::ChainType::Item));
        chains.Add("em", std::make_shared<Common::BaseChainInfo>("em", 3, "seaside_bags", Common::ChainType::Item));
        return made;
    }

    /// What a script would give for a board that can be played.
    void FillPlayable() const
    {
        // One map item, one task, one points entry and one emitter, so that a single further call
        // is enough to upset the balance.
        settings->AddMapItem("");
        settings->AddTaskItem("ab2");
        settings->AddTaskPoints(10);
        settings->AddTaskViewport(2);
        settings->AddEmitter("em2", Emitter("em2", {"ab1"}));
    }

    // The drops are added after construction, and one that does not parse is skipped, so the
    // config may end with fewer Items than drops, or with none.
    std::shared_ptr<EmitterConfig> Emitter(const std::string& key, const std::vector<std::string>& drops) const
    {
        auto config = std::make_shared<EmitterConfig>(key, settings->ChainsInfo(), 2, 5, 60, false);
        for (const std::string& drop : drops)
        {
            config->AddDropItem(drop, settings->ChainsInfo());
        }
        return config;
    }

    // Emitter() reads the chains of whichever settings are held here, so a test that starts afresh
    // replaces them before it builds configs for the new ones.
    std::shared_ptr<MergeEventSettings> settings;
};

TEST_F(EventRules, SettingsRefuseABoardThatCannotBePlayed)
{
    AllowError("is not found");
    AllowError("Validate. Emitter");
    FillPlayable();
    EXPECT_TRUE(settings->Validate());

    // Each spoiler changes one thing in settings that were playable, so a refusal can be laid to
    // that change. Those that capture this build their config from the member's chains, which are
    // the same object as the argument because the loop replaces the member first.
    const std::vector<std::pair<const char*, std::function<void(MergeEventSettings&)>>> spoilers = {
        {"more tasks than points", [](MergeEventSettings& s) { s.AddTaskItem("ab3"); }},
        // A key that does not parse leaves the emitter without an item of its own.
        {"an emitter of no item", [this](MergeEventSettings& s) { s.AddEmitter("zz9", Emitter("zz9", {"ab1"})); }},
        // Its drop index would be taken modulo 0.
        {"an emitter with nothing to drop", [this](MergeEventSettings& s) { s.AddEmitter("em3", Emitter("em3", {})); }},
    };
    for (const auto& [what, spoil] : spoilers)
    {
        settings = MakeSettings();
        FillPlayable();
        spoil(*settings);
        EXPECT_FALSE(settings->Validate()) << what;
        // The chain comes from em2 in FillPlayable. The em3 spoiler shares that chain and gives no
        // second entry, and zz9 gives none.
        EXPECT_THAT(settings->EmitterTypes(), ElementsAre("em")) << what << ": the emitters' chains are known anyway";
    }

    // Without a map nothing is laid out, whatever the board's size.
    settings = MakeSettings();
    settings->AddTaskItem("ab2");
    settings->AddTaskPoints(10);
    settings->AddTaskViewport(2);
    EXPECT_FALSE(settings->Validate());

    // A key given twice is a mistake of the script.
    settings = MakeSettings();
    FillPlayable();
    // FillPlayable has already added em2, and the second is thrown back though its config has the
    // same contents.
    EXPECT_THROW(settings->AddEmitter("em2", Emitter("em2", {"ab1"})), std::invalid_argument);
}

TEST_F(EventRules, ThePanelShowsAWindowOntoTheTaskList)
{
    AllowError("TryParseBoardItemKey");
    // Gives each shown task as its place in the given list and its key. The key "zz" keeps place 2
    // although it parses to no item, so ab3 is "3:ab3" and not "2:ab3".
    const auto shown = [this](std::vector<int> viewPorts, std::set<int> completed) {
        const auto fresh = MakeSettings();
        for (const char* key : {"ab1", "ab2", "zz", "ab3", "ab4", "ab1", "ab2"})
        {
            fresh->AddTaskItem(key);
        }
        for (const int count : viewPorts)
        {
            fresh->AddTaskViewport(count);
        }
        std::vector<std::string> keys;
        for (const auto& [index, item] : TaskBoard::GetCurrentTasks(*fresh, completed))
        {
            keys.push_back(std::to_string(index) + ":" + item.ToString());
        }
        return keys;
    };

    EXPECT_THAT(shown({2, 3}, {}), ElementsAre("0:ab1", "1:ab2"));
    // With nothing done the first count, 2, sets the size of the window; with one task done it is
    // the second, 3. Place 1 is done and place 2 has no item, so the three shown are 0, 3 and 4.
    EXPECT_THAT(shown({2, 3}, {1}), ElementsAre("0:ab1", "3:ab3", "4:ab4")) << "a key that does not parse is passed";
    EXPECT_THAT(shown({2, 3}, {0, 1, 3}), ElementsAre("4:ab4", "5:ab1", "6:ab2")) << "the last view port holds on";
    EXPECT_THAT(shown({1}, {0, 3}), ElementsAre("1:ab2"));
    // The six keys that parse are all done, so a window of four has nothing left to fill it.
    EXPECT_THAT(shown({4}, {0, 1, 3, 4, 5, 6}), ElementsAre()) << "every task done";
    EXPECT_THAT(shown({}, {}), ElementsAre());

    const std::vector<std::string> five = {"_a", "_b", "_c", "_d", "_e"};
    // The number wraps round the list: 7 modulo 5 is 2, which is "_c".
    EXPECT_EQ(TaskBoard::NpcSuffixFor(7, five), "_c");
    EXPECT_EQ(TaskBoard::NpcSuffixFor(7, {}), std::nullopt) << "no characters, and no division by zero";
}

TEST_F(EventRules, StagesAreFilledOneAfterAnother)
{
    const auto at = [](const MergeEvent1::StagePoints& stages, int xp) {
        const MergeEvent1::StageProgress stage = stages.GetProgress(xp);
        return std::tuple(stage.index, stage.progress, stage.points, stage.size);
    };
    EXPECT_EQ(at(info->points, 0), std::tuple(0, 0.f, 0, 100));
    // The first stage takes 100 of the 150, which leaves 50 of the second stage's 200, or 0.25. At
    // 600 and at 900 the answer is the same full stage of 300, so points beyond the total change
    // nothing.
    EXPECT_EQ(at(info->points, 150), std::tuple(1, 0.25f, 50, 200));
    EXPECT_EQ(at(info->points, 600), std::tuple(3, 1.f, 300, 300));
    EXPECT_EQ(at(info->points, 900), std::tuple(3, 1.f, 300, 300));
    EXPECT_EQ(at(MergeEvent1::StagePoints(), 40), std::tuple(0, 1.f, 0, 0)) << "no stage to read";
}

TEST_F(EventRules, AnEmitterConfigurationKeepsOnlyWhatParses)
{
    AllowError("is not found");
    AllowError("Incorrect level");
    // The key names no chain, so the 2, 5, 60 and true given here are not kept.
    const EmitterConfig unknown("zz1", settings->ChainsInfo(), 2, 5, 60, true);
    EXPECT_FALSE(unknown.EmitterItem);
    EXPECT_EQ(std::tie(unknown.MinItems, unknown.MaxItems, unknown.ItemCoolDown, unknown.SellFlag),
              std::tuple(0, 0, 0, false));

    // "zz1" has no chain and "ab9" is beyond the four levels of "ab", which leaves ab1 and ab2.
    const auto known = Emitter("em1", {"ab1", "zz1", "ab9", "ab2"});
    ASSERT_TRUE(known->EmitterItem);
    EXPECT_EQ(known->Items.size(), 2U) << "drops that do not parse are skipped";
}

} // namespace
} // namespace Testing::MergeEvents
