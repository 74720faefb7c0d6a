#pragma once

#include "engine/tournaments/game_on_models.h"
#include "platform/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::GameOn::Tournaments
{

class ITournamentCommon : public virtual Object
{
public:
    virtual const std::string& Id() const = 0;
    virtual std::int64_t DateEnd() const = 0;
    virtual const std::string& ScoreType() const = 0;
    virtual const std::string& WinType() const = 0;
    virtual const std::string& Stat() const = 0;
};

/// A tournament as the service lists it.
class ITournament : public virtual ITournamentCommon
{
public:
    /// The event type.
    virtual const std::string& Type() const = 0;
    virtual std::int64_t DateStart() const = 0;
    virtual const std::optional<std::vector<Models::PrizeBundle>>& Prizes() const = 0;
};

/// The player's match of one event type, with the scores still to be sent.
class IMatch : public virtual ITournamentCommon
{
public:
    virtual const std::string& TournamentId() const = 0;
    virtual std::int32_t PlayerRank() const = 0;
    virtual bool CanEnter() const = 0;
    virtual const Models::PlayerAttributes& Attributes() const = 0;
    virtual const std::optional<std::vector<std::int64_t>>& ScoresToSubmit() const = 0;
    virtual std::optional<std::int64_t> LastScore() const = 0;
    virtual std::optional<std::int32_t> SendScoreMinLimit() const = 0;
    virtual const std::string& Metadata() const = 0;
    /// The prize list may correct a bundle's first rank in place; the next save keeps the correction.
    virtual std::optional<std::vector<Models::PrizeBundle>>& Prizes() = 0;
    virtual void Initialize(const std::string& id, const std::string& metadata, const ITournament& tournament,
                            const Models::PlayerAttributes& attributes) = 0;
    virtual void Update(const Models::GetMatchDetailsResponse& matchDetails) = 0;
    virtual void AddScoreToSubmit(std::int64_t score) = 0;
    /// Records `score` as the service's: the unsure one when it is that value, else one equal entry of the queue.
    virtual void ScoreSent(std::int64_t score) = 0;
    /// A value on its way to the service, taken out of the queue until its answer says what became of it. None when
    /// nothing is on its way.
    virtual std::optional<std::int64_t> UnsureScore() const = 0;
    /// The player's score on the service as its last answer gave it; none before the first.
    virtual std::optional<std::int64_t> HeldScore() const = 0;
    /// Moves one entry equal to `score` from the queue to the unsure value, before it is sent.
    virtual void ScoreSending(std::int64_t score) = 0;
    /// The service plainly refused the unsure value: it goes back to the front of the queue.
    virtual void ScoreRefused() = 0;
    /// The service's score of the player after it accepted `accepted`, as its answer gave it (none when the answer
    /// left it out). Call it before `ScoreSent`.
    virtual void SetHeldScore(std::optional<std::int64_t> score, std::int64_t accepted) = 0;
    /// Settles the unsure value against the player's score that the service holds (none: no score at all): what the
    /// service lacks of it goes back to the front of the queue, and nothing it already counted.
    virtual void SettleUnsureScore(std::optional<std::int64_t> serviceScore) = 0;
    /// Takes the queue, the value on its way and the scores known of the service from `stored`, this match as the
    /// database holds it, once writes that changed them have been undone.
    virtual void ReadBackScores(const IMatch& stored) = 0;
    /// False when the rank is the one known.
    virtual bool SetRank(std::int32_t rank) = 0;
    /// Folds the queue into the one value to send; false when nothing is to be sent.
    virtual bool MergeScores() = 0;
};

class ILeaderboardItem : public virtual Object
{
public:
    virtual const std::optional<std::string>& PlayerId() const = 0;
    virtual const std::optional<std::string>& PlayerName() const = 0;
    virtual std::int32_t Rank() const = 0;
    virtual std::int64_t Score() const = 0;
};

class ILeaderboard : public virtual Object
{
public:
    virtual ILeaderboardItem* CurrentPlayer() const = 0;
    virtual std::vector<ILeaderboardItem*> Items() const = 0;
    /// Re-ranks the player locally after a score, without asking the service.
    virtual void PostScore(std::int64_t score, bool absoluteValue) = 0;
};

/// The local match, stored as JSON under "tournament_<event type>". Only its members are written, those holding their
/// defaults left out, but for the score list, which is written even when empty. Beside the queue it keeps the value
/// whose sending had no clear outcome and the score the service last answered, so that a value the service counted
/// before its answer was lost is not sent a second time.
class Match : public IMatch
{
public:
    Match() = default;
    Match(std::string id, std::string tid, std::int32_t rank, std::int64_t dateEnd, std::string scoreType,
          std::string winType, std::string stat, bool canEnter, Models::PlayerAttributes attributes,
          std::optional<std::vector<std::int64_t>> scoresToSubmit, std::optional<std::int64_t> lastScore,
          std::string metadata, std::optional<std::vector<Models::PrizeBundle>> prizes);

    const std::string& TournamentId() const override { return tournamentId; }
    std::int32_t PlayerRank() const override { return playerRank; }
    bool CanEnter() const override { return canEnter; }
    const Models::PlayerAttributes& Attributes() const override { return attributes; }
    const std::optional<std::vector<std::int64_t>>& ScoresToSubmit() const override { return scoresToSubmit; }
    std::optional<std::int64_t> LastScore() const override { return lastScore; }
    /// None: the base match sends every score.
    std::optional<std::int32_t> SendScoreMinLimit() const override { return std::nullopt; }
    const std::string& Metadata() const override { return metadata; }
    std::optional<std::vector<Models::PrizeBundle>>& Prizes() override { return prizes; }
    void Initialize(const std::string& id, const std::string& metadata, const ITournament& tournament,
                    const Models::PlayerAttributes& attributes) override;
    void Update(const Models::GetMatchDetailsResponse& matchDetails) override;
    void AddScoreToSubmit(std::int64_t score) override;
    void ScoreSent(std::int64_t score) override;
    std::optional<std::int64_t> UnsureScore() const override { return unsureScore; }
    std::optional<std::int64_t> HeldScore() const override { return heldScore; }
    void ScoreSending(std::int64_t score) override;
    void ScoreRefused() override;
    void SetHeldScore(std::optional<std::int64_t> score, std::int64_t accepted) override;
    void SettleUnsureScore(std::optional<std::int64_t> serviceScore) override;
    void ReadBackScores(const IMatch& stored) override;
    bool SetRank(std::int32_t rank) override;
    bool MergeScores() override;
    const std::string& Id() const override { return id; }
    std::int64_t DateEnd() const override { return dateEnd; }
    const std::string& ScoreType() const override { return scoreType; }
    const std::string& WinType() const override { return winType; }
    const std::string& Stat() const override { return stat; }

    void MapJson(JsonMapper& json);

private:
    std::string id;
    std::string tournamentId;
    std::int32_t playerRank = 0;
    std::int64_t dateEnd = 0;
    std::string scoreType;
    std::string winType;
    std::string stat;
    bool canEnter = false;
    Models::PlayerAttributes attributes;
    std::optional<std::vector<std::int64_t>> scoresToSubmit;
    std::optional<std::int64_t> lastScore;
    std::string metadata;
    std::optional<std::vector<Models::PrizeBundle>> prizes;
    std::optional<std::int64_t> unsureScore;
    std::optional<std::int64_t> heldScore;
};

class Tournament final : public ITournament
{
public:
    Tournament(std::string type, const Models::Tournament& tournament);

    const std::string& Id() const override { return id; }
    const std::string& Type() const override { return type; }
    std::int64_t DateStart() const override { return dateStart; }
    std::int64_t DateEnd() const override { return dateEnd; }
    const std::string& ScoreType() const override { return scoreType; }
    const std::string& WinType() const override { return winType; }
    const std::string& Stat() const override { return stat; }
    /// None when the service lists no bundle.
    const std::optional<std::vector<Models::PrizeBundle>>& Prizes() const override { return prizes; }

private:
    std::string id;
    std::string type;
    std::int64_t dateStart = 0;
    std::int64_t dateEnd = 0;
    std::string scoreType;
    std::string winType;
    std::string stat;
    std::optional<std::vector<Models::PrizeBundle>> prizes;
};

class LeaderboardItem final : public ILeaderboardItem
{
public:
    LeaderboardItem(std::optional<std::string> playerId, std::optional<std::string> playerName, std::int32_t rank,
                    std::int64_t score);
    explicit LeaderboardItem(const Models::MatchLeaderboardItem& item);

    const std::optional<std::string>& PlayerId() const override { return playerId; }
    const std::optional<std::string>& PlayerName() const override { return playerName; }
    std::int32_t Rank() const override { return rank; }
    std::int64_t Score() const override { return score; }

    void UpdateRank(std::int32_t value) { rank = value; }
    /// Adds to the score unless `absoluteValue`; answers the new score.
    std::int64_t UpdateScore(std::int64_t value, bool absoluteValue);

private:
    std::optional<std::string> playerId;
    std::optional<std::string> playerName;
    std::int32_t rank = 0;
    std::int64_t score = 0;
};

/// A local copy of a match's leaderboard, top first, that can place the player anew after a score.
class Leaderboard final : public ILeaderboard
{
public:
    Leaderboard(const Models::GetMatchLeaderboardResponse& response, std::function<std::string()> getPlayerNameFunc);

    ILeaderboardItem* CurrentPlayer() const override { return currentPlayer.get(); }
    std::vector<ILeaderboardItem*> Items() const override;
    void PostScore(std::int64_t score, bool absoluteValue) override;

private:
    std::shared_ptr<LeaderboardItem> currentPlayer;
    std::vector<std::shared_ptr<LeaderboardItem>> items;
    std::function<std::string()> getPlayerNameFunc;
};

} // namespace OrvelEngine::GameOn::Tournaments
