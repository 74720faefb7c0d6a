/*
 * Plays through card collections against a local save: copies found and spent, stars and Gold
 * paid, unlocks by level, and a save that is damaged or out of date. The fixture holds one manager
 * at a time. CreateManager first installs generated strings, then builds the manager and expects
 * the errors that the pack's script causes. StartAgain replaces that manager after a restart, so
 * what the tests see afterwards has come back through the stored rows and the queue of rewards.
 */
#include "game/merge/collections/collections_manager.h"

#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/locale/locale_manager.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"

namespace Game::Collections
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

/// The pack's script has "late" (level 5), "a" and "b", and between them one without enough stars and a second "a".
class CollectionsTest : public EconomyTest
{
protected:
    CollectionsTest() { CreateManager(); }
    ~CollectionsTest() override { manager = nullptr; }

    void CreateManager()
    {
        LocaleManager::Instance()->DestroyObject();
        LocaleManager::Initialize("en-US", [](const std::string&) -> std::optional<std::string> {
            std::string text;
            for (const char* name : {"late", "short", "a", "b"})
            {
                // Gives lines such as "a_4 = a 4". The rejected collection "short" gets all its
                // strings too, so a missing text cannot be what its expected error is about.
                for (const char* suffix : {"title", "1", "2", "3", "4", "5", "6"})
                {
                    text += Format("{0}_{1} = {0} {1}\n", name, suffix);
                }
            }
            return text;
        });
        // These must be announced before the constructor runs, as it is the constructor that logs
        // them. StartAgain comes through here as well and so expects them anew.
        Testing::ExpectError("Couldn't create collection 'short'! Couldn't create item 'short_3'! ");
        Testing::ExpectError("Couldn't create collection 'a'! ");
        Testing::ExpectError("Invalid value in 'Restricted' table!");
        manager = std::make_shared<CollectionsManager>();
    }

    void StartAgain()
    {
        // The old manager goes before the restart, so that nothing it remembers can reach the new
        // one.
        manager = nullptr;
        RestartAfter(60);
        CreateManager();
    }

    void Complete(const std::string& name)
    {
        // One copy for each card. Called again for the same collection, it adds nothing but
        // duplicates.
        for (ICollectionItem* card : manager->GetCollection(name)->Items())
        {
            card->Add("test");
        }
    }

    static std::string StoredQueue() { return DataAccess::Instance()->GlobalValueGetAs<std::string>("col_rew_data"); }

    static std::vector<std::string> Names(const std::vector<ICollectionItem*>& cards)
    {
        std::vector<std::string> names;
        std::ranges::transform(cards, std::back_inserter(names), &ICollectionItem::Name);
        return names;
    }

    std::shared_ptr<CollectionsManager> manager;
};

TEST_F(CollectionsTest, OnlyTheFirstCopyPaysStarsAndTheLastCannotBeSpent)
{
    // Three copies make a quantity of 3 with 2 to spare, and the 3 stars come from the first
    // alone. Spending 1 leaves a quantity of 2, of which 1 is spare, so a request for 2 fails.
    ICollectionItem* card = manager->GetItem("a_4");
    card->Add("test");
    card->Add("test");
    card->Add("test");
    EXPECT_EQ(Balance(CurrencyType::Stars), 3);
    EXPECT_TRUE(card->SpendDups(1));
    Testing::ExpectError("'a_4': Unable to spend dups (2>1)! ");
    EXPECT_FALSE(card->SpendDups(2));
    Testing::ExpectError("Unable to spend dups (-5>1)");
    // A negative amount is refused as well, although -5 is not above 1; taking it off would add
    // copies.
    EXPECT_FALSE(card->SpendDups(-5));

    StartAgain();
    EXPECT_EQ(manager->GetItem("a_4")->DupsQuantity(), 1);
    EXPECT_EQ(manager->GetCollection("a")->Progress(), std::pair(1, 6));
    ASSERT_EQ(CollectionsDbAccess::GetAllItems().size(), 1u);
    EXPECT_EQ(CollectionsDbAccess::GetAllItems()[0].Data, R"({"_quantity":2})");
}

TEST_F(CollectionsTest, ACompletedCollectionIsQueuedAndPaidOnce)
{
    Complete("a");
    Complete("b");
    // This second round finds duplicates alone and must neither report "a" nor queue it again.
    Complete("a");
    EXPECT_EQ(std::ranges::count(analytics->lines, "collection_completed a"), 1);

    StartAgain();
    EXPECT_TRUE(manager->GetCollection("a")->Completed());
    EXPECT_EQ(StoredQueue(), R"(["a","b"])");
    int finished = 0;
    // The first call is silent and the second is not, yet both report their end, and the two
    // rewards are paid once between them.
    manager->GetComplededCollectionsReward(true, [&] { ++finished; });
    manager->GetComplededCollectionsReward(false, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    // "b" is worth 20 Gold, as the last test shows, so the collection completed later is paid
    // first.
    EXPECT_THAT(analytics->lines, ElementsAre("+20 Gold collection", "+10 Gold collection"));
    EXPECT_EQ(StoredQueue(), "[]");
}

TEST_F(CollectionsTest, CollectionsUnlockByLevelAndSortByWhenTheyDid)
{
    const auto compare = [this](const char* first, const char* second) {
        return manager->CollectionsComparer(*manager->GetCollection(first), *manager->GetCollection(second));
    };
    // Both are open from the start and tie in either order, while "late", still locked, sorts
    // behind them.
    EXPECT_EQ(compare("a", "b"), 0);
    EXPECT_EQ(compare("b", "a"), 0);
    EXPECT_EQ(compare("late", "a"), 1);

    // Time has to pass before the unlock, or "late" might tie with "a" as "b" does.
    Skip(10);
    player->SetLevel(4);
    EXPECT_FALSE(manager->GetCollection("late")->Unlocked());
    player->SetLevel(5);
    // Level 5 has already unlocked it; going on to 6 must not report it a second time.
    player->SetLevel(6);
    EXPECT_EQ(std::ranges::count(analytics->lines, "collection_unlocked late"), 1);

    StartAgain();
    Testing::ExpectError("Collection already unlocked!");
    manager->GetCollection("a")->Unlock();
    EXPECT_EQ(compare("a", "late"), -1);
    EXPECT_EQ(compare("late", "a"), 1);
    // Neither restoring the unlocked collections nor the refused second unlock may send anything.
    EXPECT_THAT(analytics->lines, IsEmpty());
}

TEST_F(CollectionsTest, CardsByStarsLeaveOutRestrictedAndLockedOnesAndKeepGivenLists)
{
    // The list given for 2 stars counts as an answer even though it is empty, so it stays so.
    // Those for 1 and 3 were not given and are looked up.
    const auto lists = manager->GetUnlockedItems(ICollectionsManager::CardsByStars{{2, {}}}, {1, 2, 3});
    EXPECT_THAT(Names(lists.at(1)), ElementsAre("a_1", "a_2"));
    EXPECT_THAT(lists.at(2), IsEmpty());
    EXPECT_THAT(Names(lists.at(3)), ElementsAre("a_4", "a_5"));
}

TEST_F(CollectionsTest, DamagedOrOutdatedSavesNeverStopTheStart)
{
    // Spoils the three kinds of stored state in turn: a card's, a collection's and the queue of
    // rewards.
    DataRequesterLocal::Instance()->ExecuteNamed("CollectionItemAdd", "a_1", "{broken");
    DataRequesterLocal::Instance()->ExecuteNamed("CollectionSetData", "b", "[");
    DataAccess::Instance()->GlobalValueSet("col_rew_data", std::string("nonsense"));
    Testing::ExpectError("Couldn't read the saved state of 'a_1'");
    Testing::ExpectError("Couldn't read the saved state of 'b'");
    Testing::ExpectError("Couldn't read 'col_rew_data'");
    StartAgain();
    EXPECT_TRUE(manager->GetCollection("b")->Unlocked());
    // Saving the card replaces its broken state: the later restarts expect no error for it and
    // find it opened.
    manager->GetItem("a_1")->Add("test");

    // The most copies that a card can count: one more is found without a count that runs past it.
    DataRequesterLocal::Instance()->ExecuteNamed("CollectionItemAdd", "b_2", R"({"_quantity":2147483647})");
    StartAgain();
    const auto stars = Balance(CurrencyType::Stars);
    manager->GetItem("b_2")->Add("test");
    // Spare copies are the quantity less one, so 2147483646 means that the quantity has stayed at
    // 2147483647.
    EXPECT_EQ(manager->GetItem("b_2")->DupsQuantity(), 2147483646);
    EXPECT_EQ(Balance(CurrencyType::Stars), stars);

    DataAccess::Instance()->GlobalValueSet("col_rew_data", std::string(R"(["retired"])"));
    StartAgain();
    EXPECT_TRUE(manager->GetItem("a_1")->Opened());
    // Expected after the restart, because the queue's names are looked up when rewards are paid.
    // The unknown name then leaves the queue.
    Testing::ExpectError("There is no collection with name 'retired'!");
    manager->GetComplededCollectionsReward(false);
    EXPECT_EQ(StoredQueue(), "[]");
}

TEST_F(CollectionsTest, ACardsTableThatLostItsKeyKeepsTheLastCopiesFound)
{
    // Without its key, every save of a card adds a row.
    ASSERT_TRUE(DataRequesterLocal::Instance()->ExecuteQuery(
        "DROP TABLE collection_items; CREATE TABLE collection_items (name TEXT, data TEXT NOT NULL)"));
    StartAgain();
    ICollectionItem* card = manager->GetItem("a_4");
    // Writes three rows with quantities 1, 2 and 3. The last gives 2 spare copies, where the first
    // would give none.
    for (int copy = 0; copy < 3; ++copy)
    {
        card->Add("test");
    }
    Testing::ExpectError("The state of 'a_4' is stored 3 times: the last one written counts");
    StartAgain();
    EXPECT_EQ(manager->GetItem("a_4")->DupsQuantity(), 2);
}

TEST_F(CollectionsTest, AQueuedRewardOfACollectionNotCompletePaysOnlyAtItsCompletion)
{
    manager->GetItem("b_1")->Add("test");
    for (const bool silent : {true, false})
    {
        SCOPED_TRACE(silent ? "silent" : "with its window");
        // Written before the restart, since the manager reads the queue as it starts. One card of
        // "b" is not enough to complete it.
        DataAccess::Instance()->GlobalValueSet("col_rew_data", std::string(R"(["b","b"])"));
        StartAgain();
        Testing::ExpectError("Collection 'b' is not complete: its queued reward is dropped");
        manager->GetComplededCollectionsReward(silent);
        EXPECT_EQ(StoredQueue(), "[]");
        EXPECT_THAT(analytics->lines, IsEmpty());
    }

    // The entries dropped above must not stand in the way: the real completion queues "b" afresh
    // and pays its 20 Gold once.
    Complete("b");
    manager->GetComplededCollectionsReward(true);
    EXPECT_EQ(std::ranges::count(analytics->lines, "+20 Gold collection"), 1);
}

} // namespace
} // namespace Game::Collections
