/*
 * These tests run the tournament settings, matches, reward providers and manager against a remote
 * config held in memory. Publish puts a JSON value into the source and fetches it, after which
 * live settings and newly made matches read the new numbers. The reward tests build a Match from
 * prize bundles, pass its address to a provider's Initialize and then look rewards up by rank. The
 * manager test stores match JSON in DataAccess before the manager is initialised, then checks
 * which matches it restores and as which class.
 */
#include "engine/tournaments/game_on_manager.h"
#include "game/data/game_remote_config.h"
#include "game/tournaments/tournament_manager.h"
#include "game/tournaments/tournament_matches.h"
#include "game/tournaments/tournament_reward_providers.h"
#include "game/tournaments/tournament_settings.h"
#include "platform/services/remote_config_source.h"
#include "tests/game/economy/economy_test.h"

#include <limits>

namespace Game
{
namespace
{
using GameEvents::TournamentSettings;
using GameOn::Tournaments::BoardGameMatch;
using GameOn::Tournaments::MergeTournamentMatch;
using GameOn::Tournaments::TournamentRewardProviderLootBox;
using GameOn::Tournaments::TournamentRewardProviderReward;
using OrvelEngine::GameOn::Models::PrizeBundle;
using OrvelEngine::GameOn::Tournaments::Match;
using Types::LootBoxes::LootBoxType;

/// Remote values that a test sets, active at the next fetch.
class Source final : public IRemoteConfigSource
{
public:
    Routine<bool> SetDefaults(Values values) override
    {
        defaults = std::move(values);
        co_return true;
    }
    Routine<bool> FetchAndActivate() override { co_return true; }
    // A value set by a test wins over a default for the same key, and a key in neither map gives
    // an empty string rather than an error.
    std::string GetValue(std::string_view key) const override
    {
        if (auto found = values.find(key); found != values.end())
        {
            return found->second;
        }
        auto found = defaults.find(key);
        return found != defaults.end() ? found->second : std::string();
    }
    std::vector<std::string> GetKeysByPrefix(std::string_view) const override { return {}; }
    LastFetchStatus FetchStatus() const override { return LastFetchStatus::Success; }
    DateTime FetchTime() const override { return {}; }

    Values values;
    Values defaults;
};

class TournamentsTest : public EconomyTest
{
protected:
    TournamentsTest()
    {
        // Member initialisers run before this body, so source already points to a live object when
        // the config takes it.
        config = std::make_shared<GameRemoteConfig>(IGameRemoteConfig::Parameters{}, source);
        Container::Register<IGameRemoteConfig>(config);
    }

    // The value has to be in the source before the fetch starts. StepUntil then drives the routine
    // to its end, so the caller can check the result on its next line. Publishing a key again
    // replaces its earlier value.
    void Publish(const std::string& key, const std::string& json)
    {
        source->values[key] = json;
        auto fetch = config->FetchDataAsync();
        EXPECT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    }

    // Only the bundles matter to the reward tests; the other arguments are fixed fillers. Each
    // bundle is a link, its first rank and its last rank, both ranks included.
    static Match WithPrizes(std::vector<PrizeBundle> bundles)
    {
        return Match("m1", "t1", 0, 0, "CUMULATIVE", "HIGHEST", "", true, {}, std::nullopt, std::nullopt, "",
                     std::move(bundles));
    }

    // Shared with the config, so a test can change values after the config was built.
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<GameRemoteConfig> config;
};

// Covers three states in turn: nothing published, JSON that does not parse, and valid JSON that
// changes while a settings object is alive.
TEST_F(TournamentsTest, RemoteSettingsFallBackToEachEventsDefaults)
{
    // Each event has its own default score limit, 12 for the merge tournament and 120 for the
    // board game, so a mix-up of the two would show.
    for (const auto& [make, limit] : {std::pair{&TournamentSettings::CreateMergeTournamentSettings, 12},
                                      std::pair{&TournamentSettings::CreateBoardGameSettings, 120}})
    {
        auto settings = make();
        EXPECT_FALSE(settings->Value().Active());
        EXPECT_EQ(settings->Value().StartLevel, 0);
        EXPECT_EQ(settings->Value().SendScoreMinLimit, limit);
        settings->Dispose();
    }
    EXPECT_EQ(MergeTournamentMatch().SendScoreMinLimit(), 12);
    // A plain Match belongs to no event and therefore has no limit at all, which differs from a
    // limit of zero.
    EXPECT_EQ(Match().SendScoreMinLimit(), std::nullopt);

    Testing::ExpectError("RemoteConfigJson: ");
    // Text that cannot be parsed is logged and the default of 120 stays in force.
    Publish("event_boardgame", "{not json");
    EXPECT_EQ(BoardGameMatch().SendScoreMinLimit(), 120);

    // Made before the publish on purpose: the same object must then report the new values without
    // being created again.
    auto settings = TournamentSettings::CreateMergeTournamentSettings();
    Publish("mg_tournament", R"({"active": 2, "start_level": 4, "score_limit": 20})");
    // The flag is 2 here, so activity cannot depend on the number being exactly 1.
    EXPECT_TRUE(settings->Value().Active());
    EXPECT_EQ(settings->Value().StartLevel, 4);
    // A match keeps the limit of the moment it was made.
    MergeTournamentMatch made;
    Publish("mg_tournament", R"({"active": 0, "score_limit": 30})");
    EXPECT_FALSE(settings->Value().Active());
    EXPECT_EQ(made.SendScoreMinLimit(), 20);
    EXPECT_EQ(MergeTournamentMatch().SendScoreMinLimit(), 30);
    settings->Dispose();
}

// Rewards are compared by pointer: ranks of one range share one reward object, and different
// ranges have different ones. Ranks outside the ranges give null.
TEST_F(TournamentsTest, PrizeRangesAreSortedMendedAndLookedUp)
{
    // Given out of order, the ranges are sorted first.
    Match match = WithPrizes({{"n_rwrd?gold=100", 4, 10}, {"n_rwrd?gold=500", 1, 1}, {"n_rwrd?gold=250", 2, 3}});
    TournamentRewardProviderReward provider;
    provider.Initialize(&match, "event_boardgame");
    EXPECT_NE(provider.GetReward(1), provider.GetReward(2));
    EXPECT_EQ(provider.GetReward(2), provider.GetReward(3));
    EXPECT_EQ(provider.GetReward(4), provider.GetReward(10));
    ASSERT_NE(provider.GetReward(10), nullptr);
    EXPECT_EQ(provider.GetReward(11), nullptr);
    EXPECT_EQ(provider.GetReward(0), nullptr);
    EXPECT_EQ(provider.GetReward(1)->Source(), "event_boardgame");

    // A gap moves the range after it to the rank expected, in the match's own bundles.
    Testing::ExpectError("TournamentRewardProviderReward: CreatePrizesList. Incorrect reward sequence for ranks [3-5]. "
                         "Expect from rank 2");
    // The longer message above belongs to the gap match, where 1-1 is followed by 3-5 and rank 2
    // was due. This one belongs to the late match, whose first range starts at 2 although ranking
    // starts at 1.
    Testing::ExpectError("Incorrect reward sequence for ranks [2-5]. Expect from rank 1");
    Match gap = WithPrizes({{"n_rwrd?gold=500", 1, 1}, {"n_rwrd?gold=250", 3, 5}});
    TournamentRewardProviderReward mended;
    mended.Initialize(&gap, "event_boardgame");
    // Initialize takes the match by pointer and writes the corrected start back, so 3-5 has become
    // 2-5 for whoever reads the match afterwards.
    EXPECT_EQ(gap.Prizes()->at(1).rankFrom, 2);
    EXPECT_NE(mended.GetReward(2), nullptr);
    Match late = WithPrizes({{"n_rwrd?gold=250", 2, 5}});
    TournamentRewardProviderReward first;
    first.Initialize(&late, "event_boardgame");
    EXPECT_NE(first.GetReward(1), nullptr);

    // A range up to the highest rank is kept as a range: no table of two billion entries, and no overflow past it.
    Testing::ExpectError("Incorrect reward sequence for ranks [5-6]. Expect from rank 2147483648");
    // After the range ending at 2147483647 the next rank due is 2147483648, one more than a 32-bit
    // int holds, so the expected rank has to be counted in 64 bits. The range 5-6 sorts last and
    // lies wholly inside the second one.
    Match wide = WithPrizes({{"n_rwrd?gold=500", 1, 1}, {"n_rwrd?gold=5", 2, 2147483647}, {"n_rwrd?diamonds=1", 5, 6}});
    TournamentRewardProviderReward widest;
    widest.Initialize(&wide, "event_boardgame");
    EXPECT_EQ(widest.GetReward(2147483647), widest.GetReward(2));
    EXPECT_NE(widest.GetReward(2147483647), nullptr);
    EXPECT_EQ(widest.GetReward(2147483648LL), nullptr);

    // A range that ends before it starts leaves the next to start below the first place, where no place is.
    Testing::ExpectError("Incorrect reward sequence for ranks [3-5]. Expect from rank -99");
    // The second range ends at -100, so the next rank due is -99 and the range 3-5 is stretched to
    // -99..5. Places 0 and below then fall inside a range by arithmetic, yet must still give no
    // reward.
    Match backwards = WithPrizes({{"n_rwrd?gold=500", 1, 1}, {"n_rwrd?gold=5", 2, -100}, {"n_rwrd?gold=1", 3, 5}});
    TournamentRewardProviderReward below;
    below.Initialize(&backwards, "event_boardgame");
    // The smallest 64-bit value is included because subtracting from it or negating it would
    // overflow.
    for (const std::int64_t place : std::vector<std::int64_t>{0, -1, -99, std::numeric_limits<std::int64_t>::min()})
    {
        EXPECT_EQ(below.GetReward(place), nullptr) << place;
    }
    EXPECT_NE(below.GetReward(1), nullptr);
    EXPECT_NE(below.GetReward(5), nullptr);

    // Taking each match by value gives a copy that can be changed, which Initialize needs, since
    // the elements of the list itself are const.
    for (Match none : {WithPrizes({}), Match()})
    {
        TournamentRewardProviderReward empty;
        empty.Initialize(&none, "event_boardgame");
        EXPECT_EQ(empty.GetReward(1), nullptr);
    }
    Testing::ExpectError("TournamentRewardProviderReward: Match is null");
    TournamentRewardProviderReward nothing;
    // A null match is reported as an error and does not crash.
    nothing.Initialize(nullptr, "event_boardgame");
}

// Each rank carries one kind of link. Those that cannot become a loot box must give null, and the
// logged reason is counted for three of them.
TEST_F(TournamentsTest, LinksBecomeBoxesOrRewardsOrNothingWithTheReason)
{
    Testing::AllowError("Deeplink");
    // Ranks 1 and 2 repeat one link, and rank 3 gives the box type as a number. Rank 4 has no box
    // type, rank 5 spells it in lower case, and rank 6 has a type but nothing to put in the box.
    // Rank 7 is another kind of link, rank 8 has no parameters, rank 9 has no link, and rank 10
    // asks for too much gold.
    Match match = WithPrizes({{"n_rwrd?gold=500&diamonds=20&lootboxtype=Reward1", 1, 1},
                              {"n_rwrd?gold=500&diamonds=20&lootboxtype=Reward1", 2, 2},
                              {"n_rwrd?gold=100&lootboxtype=14", 3, 3},
                              {"n_rwrd?gold=100", 4, 4},
                              {"n_rwrd?gold=100&lootboxtype=reward2", 5, 5},
                              {"n_rwrd?lootboxtype=Reward2", 6, 6},
                              {"n_sale?offer=1", 7, 7},
                              {"n_hello", 8, 8},
                              {std::nullopt, 9, 9},
                              {"n_rwrd?gold=1000000&lootboxtype=Reward3", 10, 10}});
    Testing::ExpectError("TournamentRewardProviderLootBox: 'lootboxtype' is not defined!");
    Testing::ExpectError("TournamentRewardProviderLootBox: Invalid 'lootboxtype'!");
    Testing::ExpectError("TournamentRewardProviderLootBox: Expected Reward type of deeplink");
    TournamentRewardProviderLootBox boxes;
    boxes.Initialize(&match, "event_tournament");
    const auto best = boxes.GetReward(1);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Type(), LootBoxType::Reward1);
    // Comparing pointers shows that the second rank reuses the box made for the first.
    EXPECT_EQ(best, boxes.GetReward(2)) << "one link, one box";
    EXPECT_EQ(best->Source(), "event_tournament");
    ASSERT_NE(boxes.GetReward(3), nullptr);
    // The number 14 is accepted as the value of Reward4, so a link may name the type or number it.
    EXPECT_EQ(boxes.GetReward(3)->Type(), LootBoxType::Reward4);
    for (int rank = 4; rank <= 10; ++rank)
    {
        EXPECT_EQ(boxes.GetReward(rank), nullptr) << rank;
    }
    // Rank 4 alone lacks the type and rank 5 alone has an invalid one. A count of one also shows
    // that Initialize and the lookup do not both log the same fault.
    EXPECT_EQ(Testing::LogCount("'lootboxtype' is not defined!"), 1);
    EXPECT_EQ(Testing::LogCount("Invalid 'lootboxtype'!"), 1);
    EXPECT_EQ(Testing::LogCount("is beyond the limit"), 1);

    // The board game's reward takes every parameter, so a box type there is an entry it cannot grant.
    Testing::ExpectError("Handler for reward type 'lootboxtype' is not implemented!");
    Match plain = WithPrizes({{"n_rwrd?diamonds=25&gold=500", 1, 1}, {"n_rwrd?lootboxtype=Reward1", 2, 2}});
    TournamentRewardProviderReward rewards;
    rewards.Initialize(&plain, "event_boardgame");
    ASSERT_NE(rewards.GetReward(1), nullptr);
    // One item for diamonds and one for gold.
    EXPECT_EQ(rewards.GetReward(1)->Items().size(), 2u);
}

// The API and the session are registered in the container before the tournament manager is created
// and initialised.
TEST_F(TournamentsTest, TheGamesManagerReadsEachEventsMatchAsItsOwnClass)
{
    auto api = std::make_shared<OrvelEngine::GameOn::Api::GameOnApi>("http://127.0.0.1:9/v1",
                                                                     "3f2a1b4c-5d6e-4f70-8192-a3b4c5d6e7f8");
    Container::Register<OrvelEngine::GameOn::Api::IGameOnApi>(api);
    auto session = std::make_shared<OrvelEngine::GameOn::GameOnManager>(player->Name());
    Container::Register<OrvelEngine::GameOn::IGameOnManager>(session);
    // Published before the manager restores its matches, because a match takes its limit when it
    // is made; 20 instead of the default 120 proves the order.
    Publish("event_boardgame", R"({"active": 1, "score_limit": 20})");
    const std::string stored = R"({"id":"m1","scoreType":"CUMULATIVE","canEnter":true,)"
                               R"("attributes":{"event_type":"event_boardgame"},"scoresToSubmit":[4]})";
    DataAccess::Instance()->GlobalValueSet("tournament_event_boardgame", stored);
    // The same JSON goes under a second key. Its body still says event_boardgame, yet the error
    // below names event_chess, so the key decides which class is made.
    DataAccess::Instance()->GlobalValueSet("tournament_event_chess", stored);

    GameOn::Tournaments::TournamentManager manager;
    manager.Initialize(player.get());
    EXPECT_EQ(manager.PlayerName(), player->Name());
    const auto* match = dynamic_cast<const BoardGameMatch*>(manager.GetMatch("event_boardgame"));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->SendScoreMinLimit(), 20);
    // A score still waiting to be submitted survives the restore.
    EXPECT_THAT(*match->ScoresToSubmit(), testing::ElementsAre(4));
    Testing::ExpectError("TournamentManager: Handler for matchId 'event_chess' is not implemented!");
    EXPECT_FALSE(manager.HasMatch("event_chess"));
    // Nothing was stored for this event, so it has no match, whereas event_chess had data but no
    // class to read it.
    EXPECT_FALSE(manager.HasMatch("event_tournament"));

    // A name chosen before opens no window; the service is told the name (here the one it knows: nothing is sent).
    DataAccess::Instance()->GlobalValueSet(player->PlayerNameKeyName(), player->Name());
    auto shown = manager.TryShowPlayerNameWindow(nullptr, nullptr);
    ASSERT_TRUE(StepUntil([&] { return shown.IsDone(); }));
    // False means that no name window was shown.
    EXPECT_FALSE(shown.Result());
}

} // namespace
} // namespace Game
