#pragma once

#include "engine/core/logger.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/tournaments/match.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::GameOn::Tournaments
{

/// One prize of a tournament: an inclusive range of final ranks and what they win.
class ITournamentPrize : public virtual Object
{
public:
    virtual std::int64_t RankFrom() const = 0;
    virtual std::int64_t RankTo() const = 0;
    virtual const std::shared_ptr<Object>& Reward() const = 0;
};

class TournamentPrize final : public ITournamentPrize
{
public:
    TournamentPrize(std::int64_t rankFrom, std::int64_t rankTo, std::shared_ptr<Object> reward)
        : rankFrom(rankFrom), rankTo(rankTo), reward(std::move(reward))
    {
    }

    std::int64_t RankFrom() const override { return rankFrom; }
    std::int64_t RankTo() const override { return rankTo; }
    const std::shared_ptr<Object>& Reward() const override { return reward; }
    void SetRankFrom(std::int64_t value) { rankFrom = value; }
    void SetRankTo(std::int64_t value) { rankTo = value; }
    void SetReward(std::shared_ptr<Object> value) { reward = std::move(value); }

private:
    std::int64_t rankFrom;
    std::int64_t rankTo;
    std::shared_ptr<Object> reward;
};

/// Turns the prize bundles of an event's match into the reward of each final rank. `TReward` is the game's reward
/// class; rewards are shared, and several ranks may answer the same one.
template <class TGameEventType, class TReward>
class ITournamentRewardProvider : public virtual Object
{
public:
    using Info =
        GameEvents::IGameEventTournamentInfo<TGameEventType, GameEvents::IGameEventTournament<TGameEventType, TReward>,
                                             TReward>;

    virtual void Initialize(const Info& info) = 0;
    /// Null when the rank wins nothing.
    virtual std::shared_ptr<TReward> GetReward(std::int64_t rank) const = 0;
};

/// Orders and checks the rank ranges, makes one reward per distinct link and keeps the ranges as they are: a rank is
/// looked up in them, so a range up to the highest rank costs no more than any other. Where ranges still overlap
/// after the check, the first keeps the shared ranks.
template <class TGameEventType, class TReward>
class TournamentRewardProviderAbstract : public ITournamentRewardProvider<TGameEventType, TReward>
{
public:
    using Info = typename ITournamentRewardProvider<TGameEventType, TReward>::Info;

    void Initialize(const Info& info) override { Initialize(info.GetMatch(), info.TournamentType()); }

    /// Builds the table from the match's bundles; the tournament type is the source of every reward.
    void Initialize(IMatch* match, const std::string& tournamentType)
    {
        if (match == nullptr)
        {
            Logger().Error("Match is null");
            return;
        }
        std::vector<Models::PrizeBundle> none;
        std::vector<Models::PrizeBundle>& bundles = match->Prizes() ? *match->Prizes() : none;
        const auto prizes = CreatePrizesList(bundles, tournamentType);
        if (prizes && !prizes->empty())
        {
            CreateRewards(*prizes);
        }
    }

    std::shared_ptr<TReward> GetReward(std::int64_t rank) const override
    {
        // Places count from 1. A range that ends before it starts moves the next one's start below that, and a
        // leaderboard may give 0 or less, which is no place at all.
        if (!rankRewards || rank < 1)
        {
            return nullptr;
        }
        for (const RankRange& range : *rankRewards)
        {
            if (range.from <= rank && rank <= range.to)
            {
                return range.reward;
            }
        }
        return nullptr;
    }

    /// One prize per bundle, sorted by first rank, their chain mended in the bundles themselves; none for no bundles.
    std::optional<std::vector<std::shared_ptr<ITournamentPrize>>> CreatePrizesList(
        std::vector<Models::PrizeBundle>& prizeBundles, const std::string& rewardsSource)
    {
        std::vector<Models::PrizeBundle*> sorted;
        for (Models::PrizeBundle& bundle : prizeBundles)
        {
            sorted.push_back(&bundle);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const Models::PrizeBundle* a, const Models::PrizeBundle* b) {
            return a->rankFrom < b->rankFrom;
        });
        // 64 bits, so that a range that ends at the highest rank leaves a next rank to expect.
        std::int64_t expected = 1;
        std::vector<std::pair<std::int64_t, Models::PrizeBundle*>> chain;
        for (Models::PrizeBundle* bundle : sorted)
        {
            std::int64_t from = bundle->rankFrom;
            if (from != expected)
            {
                EngineLog.ErrorFormat("{0}: {1}. Incorrect reward sequence for ranks [{2}-{3}]. Expect from rank {4}",
                                      ClassName(), "CreatePrizesList", bundle->rankFrom, bundle->rankTo, expected);
                from = expected;
                bundle->rankFrom = static_cast<std::int32_t>(
                    std::min<std::int64_t>(expected, std::numeric_limits<std::int32_t>::max()));
            }
            chain.emplace_back(from, bundle);
            expected = static_cast<std::int64_t>(bundle->rankTo) + 1;
        }
        std::map<std::string, std::shared_ptr<Object>> made;
        std::vector<std::shared_ptr<ITournamentPrize>> prizes;
        for (const auto& [from, bundle] : chain)
        {
            const std::string link = bundle->imageUrl.value_or("");
            std::shared_ptr<Object> reward;
            if (auto found = made.find(link); found != made.end())
            {
                reward = found->second;
            }
            else
            {
                reward = CreateReward(*bundle, rewardsSource);
                made.emplace(link, reward);
            }
            prizes.push_back(std::make_shared<TournamentPrize>(from, bundle->rankTo, std::move(reward)));
        }
        if (prizes.empty())
        {
            return std::nullopt;
        }
        return prizes;
    }

protected:
    /// The reward that one bundle's link describes; null for none.
    virtual std::shared_ptr<TReward> CreateReward(const Models::PrizeBundle& prizeBundle,
                                                  const std::string& source) = 0;

    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }
    std::string ClassName() const { return SimpleClassName(typeid(*this)); }

private:
    struct RankRange
    {
        std::int64_t from;
        std::int64_t to;
        std::shared_ptr<TReward> reward;
    };

    void CreateRewards(const std::vector<std::shared_ptr<ITournamentPrize>>& prizes)
    {
        for (const std::shared_ptr<ITournamentPrize>& prize : prizes)
        {
            if (!prize->Reward() || prize->RankFrom() > prize->RankTo())
            {
                continue;
            }
            std::shared_ptr<TReward> reward = std::dynamic_pointer_cast<TReward>(prize->Reward());
            if (!reward)
            {
                // Once for the range, not once per rank: a range may hold two billion ranks.
                const Object& other = *prize->Reward();
                Logger().ErrorFormat("Invalid type of reward! '{0}' instead '{1}'", SimpleClassName(typeid(other)),
                                     SimpleClassName(typeid(TReward)));
                continue;
            }
            if (!rankRewards)
            {
                rankRewards.emplace();
            }
            rankRewards->push_back(RankRange{prize->RankFrom(), prize->RankTo(), std::move(reward)});
        }
    }

    std::optional<std::vector<RankRange>> rankRewards;
};

} // namespace OrvelEngine::GameOn::Tournaments
