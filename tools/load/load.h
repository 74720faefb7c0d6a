#pragma once

#include "tools/services/shared_values.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The load of many players at once on the local services: what they send, what it took and what they found.
namespace Load
{

using Clock = std::chrono::steady_clock;

/// What every request of one route took, and how the failed ones failed.
struct RouteFigures
{
    std::vector<double> milliseconds;
    std::map<std::string, int> failures;
};

/// The figures of a run, shared by all players.
class Tally
{
public:
    /// One request: its route, its time, and empty or the kind of its failure.
    void Record(const std::string& route, double milliseconds, const std::string& failure);
    /// A write the services acknowledged and then did not hold, or held wrongly.
    void Lost(const std::string& what);
    /// Something the services answered that no switch explains: a wrong body, a refused valid request.
    void Wrong(const std::string& what);
    /// A player who could not begin, or a check left undone.
    void Unfinished(const std::string& what);
    void CountWrite(const std::string& kind);

    std::map<std::string, RouteFigures> Routes() const;
    std::map<std::string, int> FailuresByKind() const;
    std::vector<std::string> LostWrites() const;
    std::vector<std::string> WrongAnswers() const;
    std::vector<std::string> UnfinishedWork() const;
    std::map<std::string, int> WritesChecked() const;
    std::size_t Failures() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, RouteFigures> routes;
    std::vector<std::string> lost;
    std::vector<std::string> wrong;
    std::vector<std::string> unfinished;
    std::map<std::string, int> writes;
};

/// One published resource of the content that the run serves.
struct ContentFile
{
    std::string name;   ///< as the catalogue names it
    std::string stored; ///< its name on the server: the stem, "_", the MD5 and the extension
    std::string md5;
    std::string bytes;
};

/// What every player of a run shares.
struct Run
{
    int port = 0;
    Services::SharedValues shared;
    /// The application version whose content is published, and the content version it answers.
    std::string appVersion;
    std::string contentVersion;
    std::vector<ContentFile> content;
    bool faults = false;
    std::chrono::milliseconds pause{50};
    Clock::time_point deadline;
    std::uint64_t seed = 0;
    Tally tally;
};

/// What one request got: its status and body, and why it failed, if it did.
struct Answer
{
    int status = 0;
    std::string body;
    std::multimap<std::string, std::string> headers;
    /// Empty when the request went through as asked; else the kind of failure, such as "status 503".
    std::string failure;
    /// The body read as JSON, when a JSON answer was asked for.
    nlohmann::json json;

    bool Ok() const { return failure.empty(); }
    std::string Header(const std::string& name) const;
};

/// The latest value of something a player sets: what the services last acknowledged, and what was sent since without
/// an acknowledgement (which the services may or may not have kept).
struct Latest
{
    std::optional<std::string> acknowledged;
    std::vector<std::string> unconfirmed;

    void Sent(const std::string& value) { unconfirmed.push_back(value); }
    void Acknowledged(const std::string& value);
    /// Whether the services may hold this value; nothing stands for no value at all.
    bool Allows(const std::optional<std::string>& held) const;
    std::string Describe() const;
};

/// A cumulative score: exactly what the services answered last, and the sum of the scores sent since without an
/// answer.
struct Sum
{
    std::int64_t known = 0;
    std::int64_t unconfirmed = 0;
};

/// One simulated player: it signs up, then sends what a player's game sends until the run's deadline, and at the end
/// reads back what it wrote. Each call blocks; each player runs on a thread of its own.
class Player
{
public:
    Player(Run& run, int index);

    /// Registration, the leaderboard's player, the sign-in and the tournaments' sessions and matches. False when the
    /// deadline came first.
    bool Begin();
    /// Random actions with pauses between them, until the deadline.
    void Play();
    /// Reads back everything it wrote, with the switches off.
    void Verify();

private:
    struct Tournament
    {
        std::string eventType;
        std::string matchId;
        Sum score;
    };

    Answer Send(const std::string& route, const std::string& method, const std::string& target,
                std::multimap<std::string, std::string> headers = {}, const std::string& body = {},
                const std::string& type = {}, bool json = true, int expected = 0);
    Answer Backend(const std::string& route, const std::string& method, const std::string& target,
                   const nlohmann::json& body = nullptr);
    Answer Tournaments(const std::string& route, const std::string& method, const std::string& target,
                       const nlohmann::json& body = nullptr);
    /// Repeats a step until it succeeds or the deadline comes; once it is past, tries `tries` times more.
    template <typename Step>
    bool Until(Step step, int tries = 1);
    void Pause(std::chrono::milliseconds longest);

    bool Register();
    bool LogIn();
    bool JoinLeaderboard();
    bool SignIn();
    bool OpenTournamentSession();
    bool Enter(Tournament& tournament);

    void PostStars();
    void ReadStars();
    void Rename();
    void PostTournamentScore(Tournament& tournament);
    void ReadTournament(Tournament& tournament);
    void UploadSave();
    void DownloadSave();
    void DownloadAvatar();
    void DownloadContent();

    std::optional<std::optional<std::string>> StarsHeld();
    std::optional<std::optional<std::string>> NameHeld();
    std::optional<std::int64_t> TournamentHeld(Tournament& tournament);
    std::optional<std::optional<std::string>> NewestSave(bool download);
    void Check(bool held, const std::string& kind, const std::string& what);

    Run& run;
    std::uint64_t random;
    std::string name;
    std::string displayName;
    std::string jwt;
    std::int64_t regId = 0;
    std::string socialId;
    std::string socialToken;
    std::string gameToken;
    std::string gameKey;
    std::string sessionId;
    bool begun = false;
    /// Reading back at the end, with the switches off.
    bool verifying = false;
    /// The route, the kind and the start of the body of the last request that failed.
    std::string lastFailure;
    std::int64_t nextStars = 0;
    int renames = 0;
    Latest stars;
    Latest shownName;
    Latest save;
    std::vector<Tournament> tournaments;

    std::uint64_t Next();
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
};

/// The percentile `share` (0 to 1) of the values, which it sorts; 0 for none.
double Percentile(std::vector<double>& values, double share);

} // namespace Load

namespace Load
{

/// What the slow clients saw: each sends a request's head a byte at a time and never ends it, and begins again on a
/// new connection when the services close the last.
struct SlowFigures
{
    int connections = 0;
    /// Connections that the services closed before the client gave up on them.
    int cut = 0;
    /// The longest that the services let one of them hold a connection.
    double longestHeldSeconds = 0;
};

/// Runs `clients` slow clients against the services on `port` until `deadline`, a byte every `spacing` each.
SlowFigures RunSlowClients(int port, int clients, std::chrono::milliseconds spacing, Clock::time_point deadline);

} // namespace Load
