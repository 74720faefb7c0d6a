/*
 * Follows loot boxes from the queue through the opening close-up to the player's balance, with a
 * recording scene whose callbacks a test calls by hand. AddBox queues and saves a box, Open asks
 * for the queue to be opened and gets one result per call, and Scene waits for the close-up to be
 * up. The queue exists both in LootBoxManager and in the save under lootboxes_data, and the tests
 * use StoredSources and restarts to see that the two agree.
 */
#include "engine/persistence/transaction_scope.h"
#include "engine/resources/builtin_assets.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/template.h"
#include "tests/game/economy/economy_test.h"

namespace Game::Types::LootBoxes
{
namespace
{

using testing::ElementsAre;
using enum CurrencyType;

class LootBoxManagerTest : public EconomyTest
{
protected:
    LootBoxManagerTest()
    {
        ResourceSystem::BuiltinAssets::LoadTemplate("CloseupHandlers")->Instantiate();
        EXPECT_TRUE(Switch("home"));
    }

    void AddBox(const std::string& source, int diamonds)
    {
        Reward reward;
        reward.AddCurrency(Diamonds, diamonds);
        EXPECT_TRUE(lootBoxes->AddLootBox(std::make_shared<LootBox>(LootBoxType::Reward1, reward, source)));
    }

    void Open()
    {
        // The argument is true only when the queue was opened to its end.
        lootBoxes->OpenLootBoxes({&caller, [this](bool openedAll) { results.push_back(openedAll); }});
    }

    RecordingOpeningScene& Scene()
    {
        EXPECT_TRUE(StepUntil([this] { return scenes->IsCloseup(); }));
        return *Ref(SceneNamed<RecordingOpeningScene>("lootbox_opening"));
    }

    static std::vector<std::string> StoredSources()
    {
        // Reads the save instead of the manager, and so shows what a restart would find. The
        // stored text must be readable, as the result is dereferenced below.
        const auto text = DataAccess::Instance()->GlobalValueGetAs<std::string>("lootboxes_data");
        const auto stored = FromJsonText<std::vector<LootBox>>(text);
        std::vector<std::string> sources;
        for (const LootBox& box : *stored)
        {
            sources.push_back(box.Source());
        }
        return sources;
    }

    Object caller;
    std::vector<bool> results;
};

TEST_F(LootBoxManagerTest, TheQueueOpensInOneCloseupAndLaterCallsJoinIt)
{
    const auto bank = std::make_shared<RecordingBank>();
    Container::Register<Bank::IBankManager>(bank);
    Open();
    // An empty queue answers at once; the exchange clears the list so that the later results stand
    // alone.
    EXPECT_THAT(std::exchange(results, {}), ElementsAre(false)) << "for an empty queue";

    AddBox("first", 1);
    // Two calls come before the close-up is up and a third while the first box is on show; all
    // three are answered together at the end.
    Open();
    Open();
    RecordingOpeningScene& scene = Scene();
    AddBox("second", 10);
    Open();
    EXPECT_THAT(StoredSources(), ElementsAre("first", "second")) << "The box on show is not granted yet";

    scene.complete(false);
    // A repeated completion must not grant again: the analytics below hold a single "+1 Diamonds
    // first".
    scene.complete(true);
    EXPECT_THAT(StoredSources(), ElementsAre("second"));
    // Claiming moves on to the second box, whose StartAnimation puts new callbacks in place, so
    // the next complete is for that box.
    scene.claim();
    scene.complete(false);
    EXPECT_THAT(results, ElementsAre());
    // With the flag set, the last claim leads on to the shop at its LootBoxes section.
    scene.afterPurchase = true;
    scene.claim();

    EXPECT_THAT(scene.shownSources, ElementsAre("first", "second"));
    EXPECT_THAT(results, ElementsAre(true, true, true));
    EXPECT_FALSE(scenes->IsCloseup());
    EXPECT_EQ(bank->section, "LootBoxes");
    EXPECT_THAT(analytics->lines,
                ElementsAre("lootbox_added Reward1", "lootbox_added Reward1", "+1 Diamonds first",
                            "lootbox_opened Reward1", "+10 Diamonds second", "lootbox_opened Reward1"));
}

TEST_F(LootBoxManagerTest, ClosingFromOutsideGrantsTheBoxOnShowOnceAndKeepsTheRest)
{
    AddBox("first", 1);
    AddBox("second", 10);
    Open();
    RecordingOpeningScene& scene = Scene();
    Open();
    // The box on show is granted although its animation has not ended; the late complete and claim
    // must then change nothing.
    scenes->CloseCloseup();
    scene.complete(true);
    scene.claim();
    StepFrames(2);

    EXPECT_THAT(results, ElementsAre(false, false));
    // The restart makes the checks below read the save: 1 diamond, not 2 or 11, and the second box
    // still queued.
    RestartAfter(0);
    EXPECT_EQ(Balance(Diamonds), 1);
    ASSERT_EQ(lootBoxes->Queued().size(), 1u);
    EXPECT_EQ(lootBoxes->Queued().front()->ToString(), "Source: 'second', Diamonds = 10");
}

TEST_F(LootBoxManagerTest, BoxesStayQueuedWhileTheirCloseupCannotOpen)
{
    AddBox("first", 1);
    scenes->OpenCloseup("cellar", "full_screen", {}, {});
    ASSERT_TRUE(StepUntil([this] { return scenes->IsCloseup(); }));
    Open();
    scenes->CloseCloseup();

    // This time the other close-up wins the race.
    ASSERT_TRUE(StepUntil([this] { return !scenes->IsLoading(); }));
    Testing::ExpectError("while another close-up is opened");
    Open();
    // Open has asked first, yet this close-up gets in before the opening scene is there, and the
    // attempt ends with false and no grant.
    scenes->OpenCloseup("cellar", "full_screen", {}, {});
    ASSERT_TRUE(StepUntil([this] { return results.size() == 2; }));
    EXPECT_THAT(results, ElementsAre(false, false));
    EXPECT_EQ(Balance(Diamonds), 0);

    scenes->CloseCloseup();
    Open();
    EXPECT_THAT(Scene().shownSources, ElementsAre("first"));
}

TEST_F(LootBoxManagerTest, AnOpeningThatGoesWithItsChapterDoesNotBlockTheNext)
{
    AddBox("first", 1);
    AddBox("second", 10);
    Open();
    Scene();
    // The opening scene goes without a complete, a claim or a close. Its box is granted all the
    // same, so the next opening starts with the second one.
    scenes->DestroyChapterScenes();
    ASSERT_TRUE(Switch("home"));

    Open();
    EXPECT_EQ(Scene().shownSources.back(), "second");
    StepFrames(2);
    // One result only: the second Open is still waiting for its box to be completed and claimed.
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_EQ(Balance(Diamonds), 1);
}

TEST_F(LootBoxManagerTest, TheQueueFollowsTheStoredOneWhenAScriptCallsWritesAreUndone)
{
    // Each inner scope stands for a script call that ends in an error inside the action.
    AddBox("kept", 1);
    const std::shared_ptr<ILootBox> kept = lootBoxes->Queued().front();
    {
        const TransactionScope action;
        {
            TransactionScope call;
            AddBox("found", 5);
            call.Rollback();
        }
        ASSERT_EQ(lootBoxes->Queued().size(), 1u);
        EXPECT_EQ(lootBoxes->Queued().front(), kept) << "an opening would grant a box it no longer finds";
        {
            TransactionScope call;
            // Takes the box out of the queue and grants its diamond; the rollback has to undo
            // both.
            lootBoxes->ReceiveContent(kept);
            call.Rollback();
        }
    }
    EXPECT_EQ(Balance(Diamonds), 0);
    // Adding writes the queue anew, so if the rollback had left kept out of memory, it would now
    // be missing from the save as well.
    AddBox("next", 2);
    RestartAfter(0);
    ASSERT_EQ(lootBoxes->Queued().size(), 2u);
    EXPECT_EQ(lootBoxes->Queued().front()->Source(), "kept");
    EXPECT_EQ(lootBoxes->Queued().back()->Source(), "next");
}

TEST_F(LootBoxManagerTest, ADamagedQueueDoesNotStopTheGame)
{
    // A box whose items cannot be read costs neither the boxes beside it nor the game.
    Reward diamonds;
    diamonds.AddCurrency(Diamonds, 3);
    const std::string kept = ToJsonText(LootBox(LootBoxType::Reward1, diamonds, "kept"));
    // The first entry is whole; in the second a number stands where an item object belongs.
    DataAccess::Instance()->GlobalValueSet("lootboxes_data", "[" + kept + R"(,{"type":2,"items":[3]}])");
    Testing::ExpectError("Couldn't read 'lootboxes_data'!");
    RestartAfter(0);
    ASSERT_EQ(lootBoxes->Queued().size(), 1u);
    EXPECT_EQ(lootBoxes->Queued().front()->Source(), "kept");

    // An object instead of an array has no entries to rescue, so the queue starts empty.
    DataAccess::Instance()->GlobalValueSet("lootboxes_data", R"({"type":2})");
    Testing::ExpectError("Couldn't read 'lootboxes_data'!");
    RestartAfter(0);
    EXPECT_TRUE(lootBoxes->Queued().empty());

    // The null entry disappears. The other box stays, though its type 0 is not valid and its item
    // has no content: the item is dropped and the box ends up with type 1.
    DataAccess::Instance()->GlobalValueSet("lootboxes_data", R"([null,{"type":0,"items":[{"ItemType":1}]}])");
    Testing::ExpectError("LootBox: Invalid type 'Undefined'!");
    Testing::ExpectError("Item deserialization error! ");
    RestartAfter(0);
    ASSERT_EQ(lootBoxes->Queued().size(), 1u);
    EXPECT_EQ(ToJsonText(lootBoxes->Queued().front()), R"({"type":1,"items":[]})");
}

TEST_F(LootBoxManagerTest, TheShippedScriptsRollValidBoxesEvenWithoutCollections)
{
    for (const LootBoxType type : {LootBoxType::Cards1, LootBoxType::Cards2, LootBoxType::Cards4, LootBoxType::Cards6})
    {
        EXPECT_TRUE(lootBoxes->AddLootBox(type, "test"));
        EXPECT_EQ(lootBoxes->Queued().back()->Type(), type);
        // AddLootBox refuses a box with an empty reward, so a card chest must have something to
        // give even to a player without collections.
        EXPECT_TRUE(lootBoxes->Queued().back()->GetReward());
    }
    for (const std::string table : {"bronze", "silver", "gold", "crystal", "gift"})
    {
        EXPECT_TRUE(lootBoxes->AddLootBox(lootBoxes->CreateLootBox(table, "test"))) << table;
    }

    // A reward chest named by its type is the loot table of that type; a type without one makes nothing.
    for (const LootBoxType type : {LootBoxType::Reward1, LootBoxType::Reward2, LootBoxType::Reward3})
    {
        EXPECT_TRUE(lootBoxes->AddLootBox(type, "test"));
        EXPECT_EQ(lootBoxes->Queued().back()->Type(), type);
    }
    Testing::ExpectError("Couldn't create lootbox 'Undefined', source: test! Something wrong with function "
                         "'extern_GetLootboxOfType'!");
    EXPECT_FALSE(lootBoxes->AddLootBox(LootBoxType::Undefined, "test"));
    // The script's state, kept for the next roll, still rolls after one that made nothing.
    EXPECT_TRUE(lootBoxes->AddLootBox(LootBoxType::Reward2, "test"));
    // The refusal happens on adding, so a box without content does not reach the queue.
    Testing::ExpectError("LootBox: Item 'Reward' is not valid! Reward is empty");
    EXPECT_FALSE(lootBoxes->AddLootBox(std::make_shared<LootBox>(LootBoxType::Reward1, Reward(), "test")));
}

} // namespace
} // namespace Game::Types::LootBoxes
