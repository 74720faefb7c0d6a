#pragma once

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/tournaments/game_on_manager.h"
#include "engine/tournaments/i_win_player_name.h"
#include "engine/tournaments/match.h"
#include "engine/ui/windows/window_abstract.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/waits.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::GameOn::Tournaments
{

/// Where the game's timed events meet the tournament service: one local match per event type, kept in the global
/// value "tournament_<event type>", entered, refreshed, scored one submission at a time and finished.
class ITournamentManager : public virtual Object
{
public:
    virtual std::string PlayerName() const = 0;
    virtual bool HasMatch(const std::string& eventType) = 0;
    virtual IMatch* GetMatch(const std::string& eventType) = 0;
    virtual Routine<Result<std::shared_ptr<ITournament>>> FindTournamentToParticipateIn(std::string eventType) = 0;
    virtual Routine<Result<std::shared_ptr<IMatch>>> EnterToTournament(std::shared_ptr<ITournament> tournament) = 0;
    virtual Routine<Result<std::shared_ptr<IMatch>>> UpdateMatch(std::shared_ptr<IMatch> match) = 0;
    virtual Routine<Result<std::shared_ptr<ILeaderboard>>> GetLeaderboard(std::shared_ptr<IMatch> match,
                                                                          int topItemsCount) = 0;
    virtual Routine<Result<std::shared_ptr<ILeaderboardItem>>> GetPlayerLeadberboardPosition(
        std::shared_ptr<IMatch> match) = 0;
    virtual Routine<Result<bool>> SubmitScore(std::shared_ptr<IMatch> match, std::int64_t score) = 0;
    virtual bool AddScoreToSubmit(IMatch* match, std::int64_t score) = 0;
    virtual bool HasScoreForSubmit(const IMatch* match) const = 0;
    virtual Routine<Result<bool>> SubmitAllScores(std::shared_ptr<IMatch> match) = 0;
    virtual void UpdatePlayerRank(IMatch* match, int rank) = 0;
    virtual void FinishMatch(IMatch* match) = 0;
    virtual Routine<Result<std::shared_ptr<ITournament>>> FindUpcomingTournamentToParticipateIn(
        std::string eventType) = 0;
    virtual void AddAttributesHandlerToTournamentType(const std::string& eventType,
                                                      std::function<void(Models::PlayerAttributes&)> handler) = 0;
    virtual void RemoveAttributesHandlerToTournamentType(const std::string& eventType) = 0;
    virtual Routine<bool> UpdatePlayerName(std::string name) = 0;
    virtual Routine<bool> TryShowPlayerNameWindow(std::function<bool()> isDestroyed,
                                                  std::function<bool()> isWaiting) = 0;
};

/// The engine's half of the manager. `TPlayer` is the player model, whose name is the tournament name;
/// `TWinPlayerName` the name window, an `IWinPlayerName`; `TCurrency` the player's currency enumeration.
template <class TPlayer, class TWinPlayerName, class TCurrency>
class TournamentManagerAbstract : public ITournamentManager
{
public:
    /// "tournament_" and the event type.
    static std::string GetDbKeyName(const std::string& eventType) { return "tournament_" + eventType; }
    /// "finished_tournament_" and the event type: the id of the event type's match that was finished last.
    static std::string GetFinishedKeyName(const std::string& eventType) { return "finished_tournament_" + eventType; }

    void Initialize(TPlayer* player)
    {
        Player = player;
        dbAccess = DataAccess::Instance();
        gameOnManager = Container::Get<IGameOnManager>();
        analyticsManager = Container::TryGet<Analytics::IAnalyticsManager>();
        // A score queued in an action whose writes are undone, as a move that could not be saved and is made again,
        // must leave the queue kept here too: sent, it would count a second time with the move made again.
        DataRequesterLocal::ReadBackOnRollback(this, &TournamentManagerAbstract::ReadBackMatches);
    }

    std::string PlayerName() const override { return Player ? Player->Name() : std::string(); }

    bool HasMatch(const std::string& eventType) override { return GetMatch(eventType) != nullptr; }

    IMatch* GetMatch(const std::string& eventType) override
    {
        if (auto cached = matches.find(eventType); cached != matches.end())
        {
            return cached->second.get();
        }
        std::shared_ptr<IMatch> match;
        const std::string stored = GetDbDataByTournamentType(eventType);
        if (!stored.empty())
        {
            match = CreateMatch(eventType);
            if (match && !Fill(*match, stored))
            {
                // A stored match that cannot be read counts as none.
                logger().ErrorFormat("GetMatch. Can't read '{0}'", GetDbKeyName(eventType));
                match = nullptr;
            }
        }
        matches[eventType] = match;
        if (match && match->MergeScores())
        {
            SaveMatch(match.get());
        }
        return match.get();
    }

    /// The cached match as shared, for the calls that hold it across frames.
    std::shared_ptr<IMatch> GetSharedMatch(const std::string& eventType)
    {
        GetMatch(eventType);
        return matches[eventType];
    }

    Routine<Result<std::shared_ptr<ITournament>>> FindTournamentToParticipateIn(std::string eventType) override
    {
        using R = Result<std::shared_ptr<ITournament>>;
        if (eventType.empty())
        {
            logger().Error("FindTournamentToParticipateIn. Tournament type is null or empty");
            co_return R::ApiError();
        }
        const Models::GetTournamentListResponse answer = co_await gameOnManager->GetTournamentsAsync(
            Enums::TournamentStatus::Live, Enums::TournamentPeriod::All, Enums::TournamentParticipantType::Individual,
            std::nullopt, GetAttributes(eventType));
        if (answer.IsError())
        {
            co_return R(answer);
        }
        std::vector<Models::Tournament> list = answer.tournaments.value_or(std::vector<Models::Tournament>{});
        std::erase_if(list, [](const Models::Tournament& tournament) { return !tournament.canEnter; });
        std::sort(list.begin(), list.end(), [](const Models::Tournament& a, const Models::Tournament& b) {
            if (a.dateStart != b.dateStart)
            {
                return a.dateStart < b.dateStart;
            }
            return a.tournamentId.value_or("") < b.tournamentId.value_or("");
        });
        if (list.empty())
        {
            co_return R(answer.RequestResult);
        }
        co_return R(answer.RequestResult, std::make_shared<Tournament>(eventType, list.front()));
    }

    Routine<Result<std::shared_ptr<ITournament>>> FindUpcomingTournamentToParticipateIn(std::string eventType) override
    {
        using R = Result<std::shared_ptr<ITournament>>;
        const Models::GetTournamentListResponse answer = co_await gameOnManager->GetTournamentsAsync(
            Enums::TournamentStatus::Upcoming, Enums::TournamentPeriod::All,
            Enums::TournamentParticipantType::Individual, std::nullopt, GetAttributes(eventType));
        if (answer.IsError())
        {
            co_return R(answer);
        }
        std::vector<Models::Tournament> list = answer.tournaments.value_or(std::vector<Models::Tournament>{});
        std::stable_sort(list.begin(), list.end(), [](const Models::Tournament& a, const Models::Tournament& b) {
            return a.dateStart < b.dateStart;
        });
        if (list.empty())
        {
            co_return R(answer.RequestResult);
        }
        co_return R(answer.RequestResult, std::make_shared<Tournament>(eventType, list.front()));
    }

    Routine<Result<std::shared_ptr<IMatch>>> EnterToTournament(std::shared_ptr<ITournament> tournament) override
    {
        using R = Result<std::shared_ptr<IMatch>>;
        if (!tournament)
        {
            logger().Error("EnterToTournament. Tournament object is null");
            co_return R::ApiError();
        }
        const Models::PlayerAttributes attributes = GetAttributes(tournament->Type());
        const Models::EnterTournamentResponse answer =
            co_await gameOnManager->EnterTournamentAsync(tournament->Id(), attributes);
        if (answer.IsError())
        {
            co_return R(answer);
        }
        if (!answer.matchId || answer.matchId->empty())
        {
            // A match without its id could never be scored or looked up, and would stand for the entry until it ends.
            logger().Error("EnterToTournament. The answer names no match");
            co_return R::ApiError();
        }
        if (answer.tournamentId && *answer.tournamentId != tournament->Id())
        {
            // A late or misrouted answer of another tournament's entry: its match would take this tournament's end and
            // prizes, and pay that other match's place with them.
            logger().ErrorFormat("EnterToTournament. The answer is of tournament '{0}', not of '{1}'",
                                 *answer.tournamentId, tournament->Id());
            co_return R::ApiError();
        }
        if (*answer.matchId == FinishedMatchId(tournament->Type()))
        {
            // The service may still list a match as open that the game's clock has finished and paid, and enter it
            // again: entered, its prize would be paid a second time. It is no entry; a new match has a new id.
            logger().WarningFormat("EnterToTournament. Match '{0}' is finished already", *answer.matchId);
            co_return R(answer.RequestResult);
        }
        std::shared_ptr<IMatch> match =
            CreateMatch(*answer.matchId, answer.metadata.value_or(""), *tournament, attributes);
        if (!match)
        {
            co_return R(answer.RequestResult);
        }
        SaveMatch(match);
        if (analyticsManager)
        {
            analyticsManager->Send(Analytics::AnalyticsEvent("tournament_join")
                                       .AddAttribute("tournament_id", tournament->Id())
                                       .AddAttribute("table_id", match->Id())
                                       .AddAttribute("entity_name", tournament->Type()));
        }
        co_return R(answer.RequestResult, match);
    }

    Routine<Result<std::shared_ptr<IMatch>>> UpdateMatch(std::shared_ptr<IMatch> match) override
    {
        using R = Result<std::shared_ptr<IMatch>>;
        if (!CheckMatch(match.get(), "UpdateMatch"))
        {
            co_return R::ApiError();
        }
        const Models::GetMatchDetailsResponse answer =
            co_await gameOnManager->GetMatchDetailsAsync(match->Id(), match->Attributes());
        if (answer.IsError())
        {
            co_return R(answer);
        }
        if (!AnswersFor(*match, answer.matchId, "UpdateMatch. The answer", true))
        {
            co_return R(Services::RequestResult::ApiError);
        }
        match->Update(answer);
        SaveMatch(match.get());
        co_return R(answer.RequestResult, match);
    }

    Routine<Result<std::shared_ptr<ILeaderboard>>> GetLeaderboard(std::shared_ptr<IMatch> match,
                                                                  int topItemsCount) override
    {
        using R = Result<std::shared_ptr<ILeaderboard>>;
        if (!CheckMatch(match.get(), "GetLeaderboard"))
        {
            co_return R::ApiError();
        }
        const Models::GetMatchLeaderboardResponse answer =
            co_await gameOnManager->GetLeaderboardAsync(match->Id(), topItemsCount, std::nullopt);
        if (answer.IsError())
        {
            co_return R(answer);
        }
        if (!answer.leaderboard)
        {
            // An answer that lost its body, read with its defaults, would place the player nowhere: a finish would pay
            // nothing for the place that was won.
            logger().ErrorFormat("GetLeaderboard. The answer for match '{0}' has no leaderboard", match->Id());
            co_return R(Services::RequestResult::ApiError);
        }
        co_return R(answer.RequestResult, std::make_shared<Leaderboard>(answer, [this] { return PlayerName(); }));
    }

    Routine<Result<std::shared_ptr<ILeaderboardItem>>> GetPlayerLeadberboardPosition(
        std::shared_ptr<IMatch> match) override
    {
        using R = Result<std::shared_ptr<ILeaderboardItem>>;
        if (!CheckMatch(match.get(), "GetPlayerLeadberboardPosition"))
        {
            co_return R::ApiError();
        }
        const Models::GetMatchLeaderboardResponse answer =
            co_await gameOnManager->GetLeaderboardAsync(match->Id(), 3, 1);
        if (answer.IsError())
        {
            co_return R(answer);
        }
        if (!answer.currentPlayer)
        {
            co_return R(answer.RequestResult);
        }
        co_return R(answer.RequestResult, std::make_shared<LeaderboardItem>(*answer.currentPlayer));
    }

    bool AddScoreToSubmit(IMatch* match, std::int64_t score) override
    {
        if (!CheckMatch(match, "AddScoreToSubmit") || !match->CanEnter())
        {
            return false;
        }
        match->AddScoreToSubmit(score);
        SaveMatch(match);
        return true;
    }

    bool HasScoreForSubmit(const IMatch* match) const override
    {
        return match != nullptr && match->CanEnter() &&
               ((match->ScoresToSubmit() && !match->ScoresToSubmit()->empty()) || match->UnsureScore());
    }

    Routine<Result<bool>> SubmitScore(std::shared_ptr<IMatch> match, std::int64_t score) override
    {
        if (!AddScoreToSubmit(match.get(), score))
        {
            co_return Result<bool>::ApiError();
        }
        // Queued inside an action, the score goes once the action has ended: with its writes kept, or not at all when
        // they were undone, as the queue then reads back without it.
        if (TransactionScope::IsAnyOpen())
        {
            co_await NextFrame();
        }
        if (submitScoresTasksCount == 0 && match->ScoresToSubmit() && match->ScoresToSubmit()->size() >= 2)
        {
            co_return co_await SubmitScoreInternal(match, std::nullopt, false);
        }
        co_return co_await SubmitScoreInternal(match, score, false);
    }

    Routine<Result<bool>> SubmitAllScores(std::shared_ptr<IMatch> match) override
    {
        if (!CheckMatch(match.get(), "SubmitAllScores") || !match->CanEnter())
        {
            co_return Result<bool>::ApiError();
        }
        if (!HasScoreForSubmit(match.get()))
        {
            co_return Result<bool>(Services::RequestResult::Success, true);
        }
        co_return co_await SubmitScoreInternal(match, std::nullopt, true);
    }

    void UpdatePlayerRank(IMatch* match, int rank) override
    {
        if (CheckMatch(match, "UpdatePlayerRank") && match->SetRank(rank))
        {
            SaveMatch(match);
        }
    }

    void FinishMatch(IMatch* match) override
    {
        if (!CheckMatch(match, "SaveMatch"))
        {
            return;
        }
        // The match may be the cached one, which the save below drops: keep it until the event is sent.
        const std::shared_ptr<IMatch> kept = SharedFrom(match);
        const std::string id = match->Id();
        const std::string tournamentId = match->TournamentId();
        const int rank = match->PlayerRank();
        const auto type = match->Attributes().find(GameOnConstants::AttributeTournamenType);
        const std::optional<std::string> entity =
            type != match->Attributes().end() ? std::optional(type->second) : std::nullopt;
        SaveMatch(match, "");
        if (dbAccess && entity)
        {
            // Written with the removal, in the finish's own write, so that no restart forgets it.
            dbAccess->GlobalTextSet(GetFinishedKeyName(*entity), id);
        }
        std::erase_if(finishedMatches, [](const std::weak_ptr<IMatch>& finished) { return finished.expired(); });
        finishedMatches.push_back(kept);
        if (analyticsManager)
        {
            Analytics::AnalyticsEvent event("tournament_end");
            event.AddAttribute("table_id", id).AddMetric("rank", rank).AddAttribute("tournament_id", tournamentId);
            if (entity)
            {
                event.AddAttribute("entity_name", *entity);
            }
            analyticsManager->Send(event);
        }
    }

    void AddAttributesHandlerToTournamentType(const std::string& eventType,
                                              std::function<void(Models::PlayerAttributes&)> handler) override
    {
        if (attributeHandlers.contains(eventType))
        {
            logger().ErrorFormat("AddAttributesHandlerToTournamentType. Handler for '{0}' is added already", eventType);
            return;
        }
        attributeHandlers.emplace(eventType, std::move(handler));
    }

    void RemoveAttributesHandlerToTournamentType(const std::string& eventType) override
    {
        attributeHandlers.erase(eventType);
    }

    Routine<bool> UpdatePlayerName(std::string name) override
    {
        const Services::Models::Response answer = co_await gameOnManager->UpdatePlayerAsync(std::move(name));
        co_return answer.IsSuccess();
    }

    Routine<bool> TryShowPlayerNameWindow(std::function<bool()> isDestroyed, std::function<bool()> isWaiting) override
    {
        const auto destroyed = [&isDestroyed] { return isDestroyed && isDestroyed(); };
        if (dbAccess && Player && dbAccess->GlobalValueIsExists(Player->PlayerNameKeyName()))
        {
            co_await UpdatePlayerName(PlayerName());
            co_return false;
        }
        co_await NextFrame();
        if (destroyed())
        {
            co_return false;
        }
        while (isWaiting && isWaiting())
        {
            co_await NextFrame();
            if (destroyed())
            {
                co_return false;
            }
        }
        if (TWinPlayerName* opened = OpenWinPlayerName())
        {
            static_cast<IWinPlayerName&>(*opened).SetMakeChangeNameRequestsFlag(false);
            const Ref<Windows::WindowAbstract> window = dynamic_cast<Windows::WindowAbstract*>(opened);
            while (window && !window->IsClosing())
            {
                co_await NextFrame();
            }
        }
        if (destroyed())
        {
            co_return true;
        }
        co_await UpdatePlayerName(PlayerName());
        co_return true;
    }

protected:
    virtual TWinPlayerName* OpenWinPlayerName() = 0;
    virtual std::shared_ptr<IMatch> CreateMatch(const std::string& eventType) = 0;
    virtual std::shared_ptr<IMatch> CreateMatch(const std::string& matchId, const std::string& metadata,
                                                const ITournament& tournament,
                                                const Models::PlayerAttributes& attributes) = 0;
    /// Fills a match from its stored JSON; false when the text does not read.
    virtual bool Fill(IMatch& match, const std::string& json) = 0;
    /// The stored JSON of a match, defaults left out, in a text that the next call writes over.
    virtual const std::string& Serialize(const IMatch& match) = 0;

    ConsoleLogger logger() const { return ConsoleLogger(typeid(*this)); }

    TPlayer* Player = nullptr;

private:
    Models::PlayerAttributes GetAttributes(const std::string& eventType) const
    {
        Models::PlayerAttributes attributes{{GameOnConstants::AttributeTournamenType, eventType}};
        if (auto handler = attributeHandlers.find(eventType); handler != attributeHandlers.end() && handler->second)
        {
            handler->second(attributes);
        }
        return attributes;
    }

    /// Each cached match takes back the scores that the database holds of it, and one whose finish was undone comes
    /// back: dropped here while the save keeps it, it could no longer be scored or saved, nor finished again.
    void ReadBackMatches()
    {
        for (auto& [eventType, match] : matches)
        {
            const std::string stored = GetDbDataByTournamentType(eventType);
            const std::shared_ptr<IMatch> read = stored.empty() ? nullptr : CreateMatch(eventType);
            if (!read || !Fill(*read, stored))
            {
                continue;
            }
            if (!match)
            {
                // The match object that was finished, where its holders still keep it, or else the one read.
                const auto finished = std::ranges::find_if(finishedMatches, [&read](const std::weak_ptr<IMatch>& kept) {
                    const std::shared_ptr<IMatch> held = kept.lock();
                    return held && held->Id() == read->Id();
                });
                match = finished != finishedMatches.end() ? finished->lock() : read;
                if (finished != finishedMatches.end())
                {
                    finishedMatches.erase(finished);
                }
            }
            match->ReadBackScores(*read);
        }
    }

    std::string FinishedMatchId(const std::string& eventType) const
    {
        return dbAccess ? dbAccess->GlobalValueGetAs<std::string>(GetFinishedKeyName(eventType), "") : std::string();
    }

    std::string GetDbDataByTournamentType(const std::string& eventType) const
    {
        return dbAccess ? dbAccess->GlobalValueGetAs<std::string>(GetDbKeyName(eventType), "") : std::string();
    }

    /// Whether an answer is about `match`: a late or misrouted one may name another, and one that has lost its body
    /// names none. An entry's answer that names none is taken as about the match asked for; the details of a match
    /// always name it, and without the name their defaults would read as a match closed and never scored.
    bool AnswersFor(const IMatch& match, const std::optional<std::string>& answered, std::string_view what,
                    bool named) const
    {
        if (answered ? *answered == match.Id() : !named)
        {
            return true;
        }
        logger().ErrorFormat("{0} is of match '{1}', not of '{2}'", what, answered.value_or(""), match.Id());
        return false;
    }

    bool CheckMatch(const IMatch* match, const char* operationName) const
    {
        if (match == nullptr)
        {
            logger().Error(std::string(operationName) + ". Match object is null");
            return false;
        }
        return true;
    }

    void SaveMatch(IMatch* match)
    {
        static const std::string none;
        SaveMatch(match, match ? Serialize(*match) : none);
    }
    void SaveMatch(const std::shared_ptr<IMatch>& match)
    {
        // A new match becomes the cached one of its type.
        if (match)
        {
            const auto type = match->Attributes().find(GameOnConstants::AttributeTournamenType);
            if (type != match->Attributes().end())
            {
                matches[type->second] = match;
            }
        }
        SaveMatch(match.get());
    }

    void SaveMatch(IMatch* match, const std::string& content)
    {
        if (!CheckMatch(match, "SaveMatch"))
        {
            return;
        }
        if (match->Attributes().empty())
        {
            logger().Error("SaveMatch. Match Attributes is null");
            return;
        }
        const auto type = match->Attributes().find(GameOnConstants::AttributeTournamenType);
        if (type == match->Attributes().end())
        {
            logger().Error("SaveMatch. Attribute 'event_type' not found");
            return;
        }
        const std::string& eventType = type->second;
        if (!content.empty() &&
            std::any_of(finishedMatches.begin(), finishedMatches.end(),
                        [match](const std::weak_ptr<IMatch>& finished) { return finished.lock().get() == match; }))
        {
            // A finished match is gone for good: an answer for it that comes later, as for a score or a refresh still
            // on its way at the finish, must not write it back as the event type's match.
            return;
        }
        if (dbAccess)
        {
            // The key of GetDbKeyName, made in room kept for the next save.
            dbKey.assign("tournament_").append(eventType);
            dbAccess->GlobalTextSet(dbKey, content);
        }
        if (content.empty())
        {
            matches[eventType] = nullptr;
        }
        else if (auto cached = matches.find(eventType); cached == matches.end() || cached->second.get() != match)
        {
            matches[eventType] = SharedFrom(match);
        }
    }

    Routine<Result<bool>> SubmitScoreInternal(std::shared_ptr<IMatch> match, std::optional<std::int64_t> score,
                                              bool allScores)
    {
        if (!match->CanEnter())
        {
            co_return Result<bool>(Services::RequestResult::ApiError);
        }
        while (submitScoresTasksCount >= 1)
        {
            co_await NextFrame();
        }
        // A given score that another submission merged and sent meanwhile has left the queue: sending it too would
        // count it twice.
        if (score &&
            (!match->ScoresToSubmit() || std::find(match->ScoresToSubmit()->begin(), match->ScoresToSubmit()->end(),
                                                   *score) == match->ScoresToSubmit()->end()))
        {
            co_return Result<bool>(Services::RequestResult::Success, true);
        }
        // The gate opens again however the sending ends: answered, failed, thrown or stopped.
        const SubmissionAtGate atGate(*this);
        co_return co_await MakeSubmitScoreRequests(match, score, allScores);
    }

    /// An answer lost on its way (none came, or it was cut or unreadable) may follow a score the service counted, and
    /// so may a server's failure, which can come after the score was kept, as from a gateway that gave up waiting; an
    /// answer that the request was wrong or not allowed plainly refused it.
    static bool OutcomeUnknown(const Services::Models::Response& answer)
    {
        return answer.RequestResult == Services::RequestResult::NetworkError || answer.HttpResponseCode < 400 ||
               answer.HttpResponseCode >= 500;
    }

    /// Learns what the service holds of the player before a value whose sending had no clear outcome goes out again,
    /// so that only what the service lacks of it is sent.
    Routine<Result<bool>> SettleUnsureScore(std::shared_ptr<IMatch> match)
    {
        const Models::GetMatchDetailsResponse details =
            co_await gameOnManager->GetMatchDetailsAsync(match->Id(), match->Attributes());
        if (details.IsError())
        {
            co_return Result<bool>(details);
        }
        // Another match's score says nothing of what this one holds.
        if (!AnswersFor(*match, details.matchId, "SettleUnsureScore. The answer", true))
        {
            co_return Result<bool>(Services::RequestResult::ApiError);
        }
        // A match that the service never scored has no date of its last score.
        match->SettleUnsureScore(details.lastScoreDate != 0 ? std::optional(details.lastScore) : std::nullopt);
        SaveMatch(match.get());
        co_return Result<bool>(Services::RequestResult::Success, true);
    }

    Routine<Result<bool>> MakeSubmitScoreRequests(std::shared_ptr<IMatch> match, std::optional<std::int64_t> score,
                                                  bool allScores)
    {
        if (match->UnsureScore())
        {
            const Result<bool> settled = co_await SettleUnsureScore(match);
            if (!settled.Success() || !match->ScoresToSubmit() || match->ScoresToSubmit()->empty())
            {
                co_return settled;
            }
            // What the service lacked goes out with this score.
            if (match->ScoresToSubmit()->size() >= 2)
            {
                score.reset();
            }
        }
        std::int64_t value = 0;
        if (score)
        {
            value = *score;
        }
        else
        {
            if (!match->MergeScores())
            {
                co_return Result<bool>(Services::RequestResult::ApiError);
            }
            SaveMatch(match.get());
            value = match->ScoresToSubmit()->front();
        }
        if (!allScores && match->SendScoreMinLimit() && value < *match->SendScoreMinLimit())
        {
            co_return Result<bool>(Services::RequestResult::Success, true);
        }
        // The gate lets one submission through at a time, so the one stat entry is the manager's to reuse.
        static const std::vector<Models::SubmitScoreRequestStat> noStats;
        const std::vector<Models::SubmitScoreRequestStat>* stats = &noStats;
        std::optional<std::int64_t> plain;
        if (match->Stat().empty())
        {
            plain = value;
        }
        else
        {
            oneStat.resize(1);
            oneStat.front().name = match->Stat();
            oneStat.front().value = value;
            stats = &oneStat;
        }
        // The match, which this routine holds, outlives both calls.
        Models::EnterMatchResponse entered = co_await gameOnManager->EnterMatchAsync(match->Id(), &match->Attributes());
        if (entered.IsError())
        {
            Result<bool> failed(entered);
            if (match->CanEnter() && failed.ApiErrorCode() == ApiErrorCode::EnterTournamentError)
            {
                Models::GetMatchDetailsResponse closed;
                closed.canEnter = false;
                match->Update(closed);
                SaveMatch(match.get());
            }
            co_return failed;
        }
        // The score goes to the match that the entry names: one of another match would be lost to this one.
        if (!AnswersFor(*match, entered.matchId, "MakeSubmitScoreRequests. The entry", false))
        {
            co_return Result<bool>(Services::RequestResult::ApiError);
        }
        // Out of the queue while on its way, and stored so, so that neither a lost answer nor an end of the process
        // sends it a second time unchecked.
        match->ScoreSending(value);
        SaveMatch(match.get());
        const Models::SubmitScoreResponse submitted =
            co_await gameOnManager->SubmitScoreAsync(std::move(entered), *stats, plain);
        if (submitted.IsError())
        {
            if (!OutcomeUnknown(submitted))
            {
                match->ScoreRefused();
                SaveMatch(match.get());
            }
            co_return Result<bool>(submitted);
        }
        match->SetHeldScore(submitted.score, value);
        match->ScoreSent(value);
        SaveMatch(match.get());
        co_return Result<bool>(submitted.RequestResult, true);
    }

    /// Gone once the save has closed, as it does in a restart while an answer is still on its way.
    Ref<DataAccess> dbAccess;
    Ref<IGameOnManager> gameOnManager;
    Ref<Analytics::IAnalyticsManager> analyticsManager;
    std::map<std::string, std::function<void(Models::PlayerAttributes&)>> attributeHandlers;
    std::map<std::string, std::shared_ptr<IMatch>> matches;
    /// The matches that `FinishMatch` removed and that something still holds.
    std::vector<std::weak_ptr<IMatch>> finishedMatches;
    std::string dbKey;
    std::vector<Models::SubmitScoreRequestStat> oneStat;
    int submitScoresTasksCount = 0;

    /// Counts a submission past the gate for as long as it lives. A routine outlives its owner until the next frame,
    /// so the count is touched only while the manager is there.
    class SubmissionAtGate
    {
    public:
        explicit SubmissionAtGate(TournamentManagerAbstract& manager) : manager(&manager)
        {
            ++manager.submitScoresTasksCount;
        }
        ~SubmissionAtGate()
        {
            if (manager)
            {
                --manager->submitScoresTasksCount;
            }
        }
        SubmissionAtGate(const SubmissionAtGate&) = delete;
        SubmissionAtGate& operator=(const SubmissionAtGate&) = delete;

    private:
        Ref<TournamentManagerAbstract> manager;
    };
};

} // namespace OrvelEngine::GameOn::Tournaments
