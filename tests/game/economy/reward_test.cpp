/*
 * Covers how rewards are built, read, written and shown, and how the currency helper charges
 * prices and hands rewards out. Rewards come from code, script tables, links or stored JSON; a bad
 * entry is reported and dropped while the others stand, whereas a malformed stored list fails as a
 * whole. The helper's tests then pay from a wallet that starts with 50 gold and 100 energy, and
 * check the callbacks, the analytics lines and the balances together. Restarts show what the save
 * holds after a failed delivery or a reward left pending.
 */
#include "engine/actions/worker.h"
#include "game/economy/reward_action.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/main_board_rewards.h"
#include "platform/json/json_mapper.h"
#include "tests/game/economy/economy_test.h"

#include <limits>

namespace Game
{
namespace
{

using testing::ElementsAre;
using Types::Reward;
using enum CurrencyType;

using RewardTest = EconomyTest;

TEST_F(RewardTest, LikeItemsMergeInPlaceAndInvalidOnesAreRefused)
{
    Reward reward;
    reward.AddCurrency(Gold, 100);
    reward.AddInfiniteEnergy(600);
    // Taken before the second round of additions, which merge into the existing items; the copy
    // must still show 100 and 600 afterwards.
    const Reward copy = reward;
    reward.AddCurrency(Gold, 50);
    // 600 plus the largest int would overflow, so the time stops at 2147483647.
    reward.AddInfiniteEnergy(std::numeric_limits<int>::max());
    Testing::ExpectError("Item 'Currency' is not valid! Invalid currency: Diamonds = 0");
    EXPECT_FALSE(reward.AddCurrency(Diamonds, 0));

    EXPECT_EQ(reward.ToString(), "Gold = 150, 'inf_energy' = 2147483647");
    EXPECT_EQ(copy.GetJsonForAnalytics(), R"({"1":{"gold":100},"2":{"inf_energy":600}})");
}

TEST_F(RewardTest, ScriptTablesAreReadEntryByEntryAndShownSorted)
{
    Testing::ExpectError("Error reading reward key: 'spins'! Error: Wrong currency format: 'spins=abc'!");
    Testing::ExpectError("Error reading reward key: 'event_energy'!");
    Testing::ExpectError("Handler for reward type 'hats' is not implemented!");
    Testing::ExpectError("Invalid reward key '1'!");
    // The keys gold and Gold name the same currency, and the text " 50" is read as a number, so
    // the two add up to 150. The unnamed "stray" gets the key 1 in Lua, which names no reward.
    const Reward reward = RewardOf(R"({ "stray", diamonds = 5, gold = 100, Gold = " 50", energy = 1, stars = 2,
        spins = "abc", event_energy = 1.5, hats = 3, inf_energy = 60,
        lootbox = { "gift", "gift", [LootBoxType.Cards1] = 1, [LootBoxType.Cards6] = 2 } })");

    std::vector<std::string> shown;
    // Lua gives no fixed order for named keys, so the check goes through the sorted items.
    for (const auto& item : reward.GetSortedItems())
    {
        shown.push_back(item->ToString());
    }
    EXPECT_THAT(shown,
                ElementsAre("Stars = 2", "Energy = 1", "Gold = 150", "Diamonds = 5", "LootBoxType.GiftReward = 2",
                            "LootBoxType.Cards6 = 2", "LootBoxType.Cards1 = 1", "'inf_energy' = 60"));
}

TEST_F(RewardTest, ALinkNamesBoxesByTypeNumberOrTable)
{
    Testing::ExpectError("Couldn't create lootbox 'nope', source: temp! Something wrong with function");
    Testing::ExpectError("Invalid lootbox! Type: Undefined, Table: nope, Quantity: 1");
    // The boxes are named by type (Cards2), by number (3, which is Cards4) and by table (bronze,
    // which is Reward1). The unknown name is reported, and the rest of the link still counts.
    const OrderedMap<std::string, std::string> link{{"gold", "12"},
                                                    {"lootbox", R"({"Cards2":2,"3":1,"bronze":1,"nope":1})"}};
    EXPECT_EQ(Reward(link, "gift").ToString(),
              "Source: 'gift', Gold = 12, LootBoxType.Cards2 = 2, LootBoxType.Cards4 = 1, LootBoxType.Reward1 = 1");
}

TEST_F(RewardTest, TheStoredFormIsReadAndWrittenUnchanged)
{
    // The two gold items of 100 and 1 must stay apart: reading does not merge like items as
    // AddCurrency does, or the text written back would differ.
    for (const std::string text : {
             R"({"_items":[]})",
             R"({"source":"","_items":[{"ItemType":1,"value":{"Currency":3,"Value":100}},)"
             R"({"ItemType":1,"value":{"Currency":3,"Value":1}},{"ItemType":2,"Time":60},)"
             R"({"ItemType":3,"type":2,"quantity":1},{"ItemType":3,"quantity":2,"table":"gift"}]})",
         })
    {
        const auto reward = FromJsonText<Reward>(text);
        ASSERT_TRUE(reward) << reward.Error();
        EXPECT_EQ(ToJsonText(*reward), text);
    }
}

TEST_F(RewardTest, ReadingDropsBadItemsAndFailsOnAMalformedList)
{
    Testing::ExpectError("RewardItemListJsonConverter: Game.Types.RewardItemType.7 doesn't exist!");
    Testing::ExpectError("Item deserialization error: Invalid currency: 99 = 1. JSON: ");
    const auto reward = FromJsonText<Reward>(
        R"({"_items":[{"ItemType":7},{"ItemType":1,"value":{"Currency":99,"Value":1}},{"ItemType":2,"Time":5}]})");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->ToString(), "'inf_energy' = 5");

    // An unknown number as item type drops one item, as above; an entry that is no object, or has
    // no numeric type, fails the whole reward.
    for (const std::string items : {"null", "{}", "[3]", "[null]", "[{}]", R"([{"ItemType":"x"}])"})
    {
        EXPECT_FALSE(FromJsonText<Reward>(R"({"_items":)" + items + "}")) << items;
    }
}

class CurrencyHelperTest : public EconomyTest
{
protected:
    // The bank exists by now, as members are initialised before the constructor's body runs.
    CurrencyHelperTest() { Container::Register<Bank::IBankManager>(bank); }

    void Pay(CurrencyType currency, int price, bool confirm = false)
    {
        helper->Pay(currency, price, [this](bool paid) { results.push_back(paid); }, confirm, "hat");
    }

    const std::shared_ptr<RecordingBank> bank = std::make_shared<RecordingBank>();
    std::vector<bool> results;
};

TEST_F(CurrencyHelperTest, PaysAtOnceOrRefusesWithoutAWindow)
{
    Pay(Gold, 50);
    player->EnergyHandler()->AddInfiniteEnergyTime(60);
    // Infinite energy is running, so a price of 500 is paid although the balance is 100.
    Pay(Energy, 500, true);
    Pay(Spins, 1);
    Testing::ExpectError("Pay. Currency EventEnergy is not implemented");
    Pay(EventEnergy, 1);
    Testing::ExpectError("The price -5 is negative");
    Pay(Gold, -5);

    EXPECT_THAT(results, ElementsAre(true, true, false, false, false));
    // Refused payments leave no line; just the two that went through are reported.
    EXPECT_THAT(analytics->lines, ElementsAre("-50 Gold hat", "-500 Energy hat"));
    EXPECT_EQ(Balance(Gold), 0);
    EXPECT_EQ(bank->section, "");
}

TEST_F(CurrencyHelperTest, AShortPlayerIsSentToTheBankAndEachPaymentIsRefusedOnce)
{
    // One gold short and with confirm set, the payment opens the bank and stays unanswered until
    // that closes.
    Pay(Gold, 51, true);
    EXPECT_EQ(bank->section, "Gold");
    EXPECT_THAT(results, ElementsAre());

    Pay(Diamonds, 1);
    EXPECT_THAT(results, ElementsAre(false)) << "The bank was already open";
    // Closing the bank answers the gold payment that was waiting. The diamond payment had its
    // answer already and gets no second one.
    bank->onClose();
    EXPECT_THAT(results, ElementsAre(false, false));
}

TEST_F(CurrencyHelperTest, APaymentIsNotStoredWhenItsDeliveryFails)
{
    // The callback runs before the payment is final: its exception leaves Pay, and the 20 gold are
    // not missing after the restart.
    EXPECT_ANY_THROW(helper->Pay(Gold, 20, [](bool) { throw std::runtime_error("no delivery"); }, false, "hat"));
    RestartAfter(0);
    EXPECT_EQ(Balance(Gold), 50);
}

TEST_F(CurrencyHelperTest, APriceIsWithdrawnWholeOrNotAtAll)
{
    const std::string thirtyGold = R"({"ItemType":1,"value":{"Currency":3,"Value":30}})";
    // Read from JSON to keep two items of 30, which AddCurrency would merge into one. Either fits
    // into 50 gold, but together they cost 60, so a check item by item would let them pass.
    const Reward twice = *FromJsonText<Reward>(R"({"_items":[)" + thirtyGold + "," + thirtyGold + "]}");
    EXPECT_FALSE(helper->WithdrawCurrency(twice, "hat"));
    // The gold could be paid but the diamonds could not, so the gold must stay untouched too.
    EXPECT_FALSE(helper->WithdrawCurrency(RewardOf("{ gold = 1, diamonds = 1 }"), "hat"));
    EXPECT_EQ(Balance(Gold), 50);

    EXPECT_TRUE(helper->WithdrawCurrency(RewardOf("{ gold = 50, energy = 1 }"), "hat"));
    EXPECT_EQ(Balance(Gold), 0);
    EXPECT_EQ(Balance(Energy), 99);
}

TEST_F(CurrencyHelperTest, ARewardIsGrantedAndAlwaysCallsBack)
{
    int completions = 0;
    helper->Reward(RewardOf("{ diamonds = 50, inf_energy = 300 }"), [&] { ++completions; });
    Testing::ExpectError("Reward. Empty reward!");
    // An empty reward is reported as an error and still calls back, so a caller waiting for the
    // end does not hang.
    helper->Reward(Reward(), [&] { ++completions; });

    EXPECT_EQ(completions, 2);
    EXPECT_THAT(analytics->lines, ElementsAre("+50 Diamonds test"));
    EXPECT_EQ(player->EnergyHandler()->InfEnergyTimer()->TotalSeconds(), 300);
}

TEST_F(CurrencyHelperTest, TheItemListOfAnOlderSaveGoesOntoTheStack)
{
    const auto storage = std::make_shared<MergeGames::MergeGame::DbAccess>();
    Container::Register<MergeGames::MergeGame::IDbAccess>(storage);
    Container::Register<Types::IBoardRewards>(std::make_shared<MergeGames::MergeGame::MainBoardRewards>());
    Testing::ExpectError("Invalid merge game item!");
    helper->Reward(
        *FromJsonText<Reward>(R"({"_items":[{"ItemType":4,"keys":["ab1","cd2"]},{"ItemType":4,"keys":["no key"]}]})"));

    // The keys go onto the stack in list order, so the last one comes off first. The key that
    // names no item is reported and skipped.
    EXPECT_EQ(storage->TryGetTopItemFromStack(), "cd2");
    storage->RemoveTopItemFromStack();
    EXPECT_EQ(storage->TryGetTopItemFromStack(), "ab1");
}

TEST_F(CurrencyHelperTest, APendingRewardActionPaysOnceAfterARestart)
{
    using Actions::Worker;
    Worker::Initialize();
    Lua(R"(local reward = import("Game.Types.Reward")({ gold = 7 }, "level")
           import("OrvelEngine.Actions.Worker").Instance:StartActionLua(import("RewardAction")("prize", reward)))");
    // Starting the action stores the reward without paying it; the 7 gold come when the action is
    // restored.
    EXPECT_EQ(Balance(Gold), 50);

    // The first restart pays 50 + 7. The second finds nothing pending under the tag, so 57 stays
    // 57.
    for (int restart = 0; restart < 2; ++restart)
    {
        // Destroyed ahead of the restart, so that Initialize makes a worker that knows the pending
        // actions from the save alone.
        Worker::Instance()->DestroyObject();
        RestartAfter(0);
        Worker::Initialize();
        Worker::Instance()->RestorePendingActionsByTag("prize");
        EXPECT_EQ(Balance(Gold), 57);
    }
    Worker::Instance()->DestroyObject();

    Testing::ExpectError("RewardAction: ");
    RewardAction unreadable("prize", std::string("{oops"));
    // A reward text that cannot be parsed ends in the Failed state with an error in the log, not
    // in an exception.
    unreadable.Complete();
    EXPECT_EQ(unreadable.State(), Actions::Classes::ActionState::Failed);
}

} // namespace
} // namespace Game
