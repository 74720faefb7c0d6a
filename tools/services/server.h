#pragma once

#include "tools/services/bots.h"
#include "tools/services/connections.h"
#include "tools/services/local_services.h"
#include "tools/services/shared_values.h"
#include "tools/services/store.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <thread>

namespace Services
{

/// The largest request body that any route takes, a report's. A body above it is refused before it is read; each
/// route bounds its own bodies within it.
constexpr std::size_t largestBody = 64 * 1024 * 1024;

class Server;

/// The switches, as the routes meet them.
class FaultBoard final : public Faults
{
public:
    explicit FaultBoard(Server& owner) : owner(owner) {}

    bool Arm(std::string_view spec, std::string* error = nullptr) override;
    void Arm(const Fault& fault) override;
    void Revoke(const std::string& account = {}) override;
    void Clear() override;
    std::vector<Fault> Armed() const override;

    /// Takes one firing of the first armed switch of a kind that matches, and that `accepts` when given; counts it
    /// down.
    std::optional<Fault> Take(std::initializer_list<FaultKind> kinds, const std::string& method,
                              const std::string& path, const std::function<bool(const Fault&)>& accepts = {});
    bool Any(FaultKind kind) const;

private:
    Server& owner;
    mutable std::mutex mutex;
    std::vector<Fault> faults;
};

/// A change to the tournament service's schedule or sessions, done at once.
struct TournamentSwitch
{
    /// end, stop, resume, test, expire, otherkey or gamekey.
    std::string action;
    /// Empty for both event types (a test tournament: the merge tournament).
    std::string eventType;
    // A test tournament's own values; the regular ones where absent.
    std::optional<std::int64_t> lengthMs;
    std::optional<int> players;
    std::optional<double> pace;
    std::optional<std::string> scoreType;
    std::optional<std::string> winType;
    std::optional<std::string> stat;
    std::optional<std::string> prizes;
    std::optional<std::string> metadata;
};

/// Reads a switch's text form. Nothing, with the reason, for a text it cannot read.
struct ParsedSwitch
{
    std::optional<Fault> fault;
    std::optional<TournamentSwitch> tournament;
    std::optional<std::string> revoke; ///< the account, or empty for all
    std::optional<std::int64_t> clockBy;
};
std::optional<ParsedSwitch> ParseSwitch(std::string_view spec, std::string& error);

/// A failure a route answers with: its status and the error body {"error", "message"}.
struct RouteError
{
    int status;
    std::string error;
    std::string message;
};

/// The account that a request's token belongs to.
struct Account
{
    std::int64_t id = 0;
    std::string name;
};

class Server
{
public:
    explicit Server(Options options);
    ~Server();

    bool Start();
    void Stop();

    using Handler = std::function<void(const httplib::Request&, httplib::Response&, Transaction&)>;
    /// Serves a route: the switches first (unless it is not `switchable`), then the handler in one transaction,
    /// then the journal.
    void Route(const std::string& method, const std::string& pattern, Handler handler, bool switchable = true);

    /// The account of the request's bearer token or "auth" pair. Throws a 401 for none, an unknown, expired or
    /// revoked one.
    Account Authorise(const httplib::Request& request, Transaction& transaction) const;
    /// A fresh token for the account; only its digest is kept.
    std::string IssueToken(Transaction& transaction, std::int64_t account) const;

    std::int64_t NowMs() const;
    void MoveClock(std::chrono::milliseconds by);
    /// Waits up to `time`; ends early, with false, when the server stops.
    bool Sleep(std::chrono::milliseconds time);

    Options options;
    Store store;
    SharedValues shared;
    std::vector<Bot> bots;
    FaultBoard faults{*this};
    std::string controlKey;
    int port = 0;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::filesystem::path LogsFolder() const { return options.store / "logs"; }
    std::filesystem::path ReportsFolder() const { return options.store / "reports"; }

    std::vector<JournalEntry> Journal() const;
    void Record(JournalEntry entry);
    /// Resets the request's connection without an answer, as a refused one would look to the client.
    void ResetConnection(const httplib::Request& request);
    /// Sends the answer's body through a stall after some of its bytes, or a byte at a time, or both.
    void Trickle(httplib::Response& response, std::optional<Fault> stall, std::optional<Fault> slow);

    /// What the content routes keep between requests.
    struct ContentState
    {
        mutable std::mutex mutex;
        std::optional<ContentSigning> signing;
        std::string handMadeCatalogue;
        int handMadeCount = 0;
        std::deque<ContentLogEntry> log;
        int inFlight = 0;
        int mostInFlight = 0;
    };
    ContentState content;
    void RecordContent(ContentLogEntry entry);
    /// The client connections open now.
    int OpenConnections() const { return http.Open(); }

private:
    GuardedHttpServer http{options.connections};
    std::thread thread;
    std::atomic<std::int64_t> clockOffsetMs{0};
    std::atomic<int> variedAnswers{0};
    mutable std::mutex journalMutex;
    std::deque<JournalEntry> journal;
    std::mutex sleepMutex;
    std::condition_variable sleepWake;
    bool stopping = false;
};

/// Throws the error that the route answers with.
[[noreturn]] void Reject(int status, std::string error, std::string message);
/// The request's body as a JSON object; a 400 otherwise.
nlohmann::json BodyObject(const httplib::Request& request);
/// Sets a JSON answer.
void Answer(httplib::Response& response, const nlohmann::json& body, int status = 200);
/// A route's handler that is a function of its own, reaching the server.
Server::Handler Bound(Server& server, void (*step)(Server&, const httplib::Request&, httplib::Response&, Transaction&));
/// Replaces what a served request answers with what a reply switch names.
void AnswerReply(httplib::Response& response, const Fault& reply);
/// Names of 1-32 characters with no control characters.
bool IsDisplayName(std::string_view name);
/// The request's target with the values of secret pairs and blob ids left out.
std::string CleanTarget(const httplib::Request& request);

// Each area's routes.
void AddBackendAuthRoutes(Server& server);
void AddLeaderboardRoutes(Server& server);
void AddAssetRoutes(Server& server);
void AddLogRoutes(Server& server);
void AddDiagnosticsRoutes(Server& server);
void AddSocialRoutes(Server& server);
void AddGeoTimeProbeConfigRoutes(Server& server);
void AddControlRoutes(Server& server);
void AddContentRoutes(Server& server);
void AddPurchaseRoutes(Server& server);
void AddTournamentRoutes(Server& server);

/// Reads the keys of a "tournament" switch; `parts` begins with the kind.
std::optional<TournamentSwitch> ParseTournamentSwitch(const std::vector<std::string_view>& parts, std::string& error);
void ApplyTournamentSwitch(Server& server, const TournamentSwitch& change);

/// The recorded purchases, oldest first: {"time", "user", "sku", "iap_id", "sandbox", "status"}.
nlohmann::json PurchaseRecords(Server& server);

/// The remote error log's records, oldest first: {"time", "uid", "msg", "v"}.
nlohmann::json ErrorRecords(Server& server);

/// Seeds the bots on the store's first start.
void SeedBots(Transaction& transaction, const std::string& homeCountry, std::int64_t nowMs);

} // namespace Services
