/*
 * Rolls card chests in the started game and follows them through the save, the grant to the player
 * and the reading of stored JSON. Relaunch makes the restart, and Manager looks the manager up in
 * the container on each call, so a test gets the new one afterwards. Chests are compared as JSON
 * text.
 */
#include "engine/core/container.h"
#include "game/economy/collection_interfaces.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "platform/json/json_mapper.h"
#include "platform/os/random.h"
#include "tests/support/game_test.h"

#include <set>

namespace Game::Types::LootBoxes
{
namespace
{

/// The whole game, at a level that has collections unlocked.
class CardLootTest : public Testing::GameTest
{
protected:
    CardLootTest()
    {
        StartGame();
        Container::Get<IPlayerGame>()->SetLevel(20);
    }

    static LootBoxManager& Manager() { return dynamic_cast<LootBoxManager&>(*Container::Get<ILootBoxManager>()); }
};

TEST_F(CardLootTest, ARolledChestKeepsItsCardsAcrossARestartAndGrantsThemOnce)
{
    ASSERT_TRUE(Manager().AddLootBox(LootBoxType::Cards6, "test"));
    const std::string rolled = ToJsonText(Manager().Queued());
    Relaunch();
    ASSERT_EQ(ToJsonText(Manager().Queued()), rolled);

    std::set<std::string> names;
    for (const auto* card : Manager().Queued().front()->GetCollectionItems())
    {
        names.insert(card->Name());
    }
    // The set drops repeated names, so six names mean that the chest holds no card twice.
    EXPECT_EQ(names.size(), 6u);
    Manager().ReceiveContent(Manager().Queued().front());
    Relaunch();

    EXPECT_TRUE(Manager().Queued().empty());
    for (const std::string& name : names)
    {
        const auto* card = Container::Get<Collections::ICollectionsManager>()->GetItem(name);
        // A second grant would show up as a duplicate, so a count of 0 proves that the cards were
        // given once.
        EXPECT_TRUE(card->Opened() && card->DupsQuantity() == 0) << name;
    }
}

TEST_F(CardLootTest, ACardThatNoLongerExistsDoesNotCostTheOthers)
{
    auto* known = Manager().CreateLootBox(LootBoxType::Cards1, "test")->GetCollectionItems().at(0);
    Testing::ExpectError("There is no item with name 'retired_1'");
    // The unknown name stands first in the list, so the reader has to go on past it to reach the
    // known card.
    auto box = FromJsonText<LootBox>(R"({"type":2,"source":"test","items":[{"ItemType":3,"items":["retired_1",")" +
                                     known->Name() + R"("]}]})");
    ASSERT_TRUE(box);
    box->ReceiveContent(std::nullopt);
    EXPECT_TRUE(known->Opened());
}

TEST_F(CardLootTest, AScriptKeptFromAnEarlierRollRollsWhatAFreshOneDoesWithTheSameDice)
{
    // A card chest and a loot table with cards, each script rolled first in a state of its own and then again in it.
    const auto roll = [](LootBoxManager& manager) {
        // Both rounds start from the same seed, so a difference in the JSON points to state that
        // the first round left behind.
        Random::Seed(11);
        const std::vector<std::shared_ptr<ILootBox>> boxes{manager.CreateLootBox(LootBoxType::Cards4, "test"),
                                                           manager.CreateLootBox("crystal", "test")};
        for (const auto& box : boxes)
        {
            EXPECT_TRUE(box && !box->GetCollectionItems().empty());
        }
        return ToJsonText(boxes);
    };
    // A manager of its own, not the registered one, so the first round is the first use of its
    // scripts.
    LootBoxManager manager;
    const std::string fresh = roll(manager);
    EXPECT_EQ(roll(manager), fresh);
}

} // namespace
} // namespace Game::Types::LootBoxes
