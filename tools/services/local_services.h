#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services
{

/// What a client may hold of the services.
struct ConnectionLimits
{
    /// The time from a connection's start, or from the previous answer on it, to the end of a request's body.
    std::chrono::milliseconds requestDeadline{10000};
    /// Connections open at once from one address; those past it are closed unanswered.
    int perAddress = 1024;
    /// The threads that serve connections, each one at a time.
    int mostThreads = 2048;
};

struct Options
{
    /// Where the accounts, leaderboards, assets and logs are kept. Empty: $XDG_DATA_HOME/orvel-merge-services.
    std::filesystem::path store;
    /// 0: a free port.
    int port = 0;
    /// The home country's two-letter code. Empty: the region of the machine's locale at the store's first start.
    std::string country;
    /// The published content: the server tree below `content/com.orvel.merge/prod/google/`. Empty: none.
    std::filesystem::path content;
    /// The bytes that the uploaded log archives may take in all; past it, the oldest go.
    std::uintmax_t logsLimit = 200 * 1024 * 1024;
    ConnectionLimits connections;
};

/// Signed mode of the content routes: a catalogue or resource request must carry a policy that this key verifies.
struct ContentSigning
{
    /// PEM of the RSA public key.
    std::string publicKeyPem;
    std::string keyPairId;
};

/// One request to the content routes.
struct ContentLogEntry
{
    std::int64_t timeMs = 0;
    std::string path;
    /// Signatures are shown as "*".
    std::string query;
    /// The Range header, or empty.
    std::string range;
    int status = 0;
    /// Body bytes sent.
    std::int64_t bytes = 0;
    /// The switches that fired.
    std::string fault;

    nlohmann::json ToJson() const;
};

/// What a switch does to the requests it matches.
enum class FaultKind
{
    Error,   ///< answers `status`, with the error body or none
    Stall,   ///< waits `stall` before the request is served, or after `after` bytes of its body
    Cut,     ///< announces the whole body but sends half of it and closes
    Garbage, ///< sends other bytes of the same length
    Refuse,  ///< closes the connection before reading the request
    Reply,   ///< serves the request, then answers `status` with the body `reply` names
    Slow,    ///< sends the body one byte each `stall`
    Pad,     ///< pads the body with spaces to `bytes`, which leaves a JSON answer as it reads
    // For the content routes only:
    Flip,      ///< one wrong byte in the body, at `after` or in the middle
    NoLength,  ///< the body without a declared length
    Gzip,      ///< the body compressed, as Content-Encoding says
    Zip,       ///< the catalogue as a ZIP archive holding it
    Damaged,   ///< the catalogue cut in the middle
    Forced,    ///< forced_version.txt answers `text`
    Policy,    ///< a signed request is refused as if its policy had expired
    Catalogue, ///< the catalogue answered is the file `text` names, a hand-made one
    // For the purchase records only:
    Verdict, ///< records the purchase, then answers the status `text` (when set) and, with `noIapId`, no "iapId"
};

/// What a reply switch answers with.
enum class ReplyBody
{
    Error, ///< {"error": "..."}
    Empty, ///< {}
    None,  ///< no body
};

/// One armed switch. It fires on the next `count` requests whose method and path match.
struct Fault
{
    FaultKind kind = FaultKind::Error;
    /// Upper case, or empty for any method.
    std::string method;
    /// A prefix of the path, such as "/prod/leaderboard". "/" matches every path.
    std::string path = "/";
    int count = 1;
    int status = 500;
    bool errorBody = true;
    /// Each firing of an error switch gives its body another text.
    bool varyingBody = false;
    ReplyBody reply = ReplyBody::Error;
    std::chrono::milliseconds stall{0};
    /// For stall and cut: the body bytes sent before; -1 for none (a stall then comes before the headers, a cut at
    /// half). For flip: the byte changed; -1 for the middle.
    std::int64_t after = -1;
    /// For garbage: the length of the body sent instead, made as it goes out; -1 for the answer's own length. For pad:
    /// the length padded to.
    std::int64_t bytes = -1;
    /// For forced: the version answered; for catalogue: the file sent in place of the published catalogue.
    std::string text;
    /// For verdict: whether `text` replaces the status, and whether the answer leaves out "iapId".
    bool hasText = false;
    bool noIapId = false;

    /// The switch in the grammar that `Faults::Arm` reads.
    std::string Describe() const;
};

/// The fault switches. Text form, for `Arm`, `POST /_control` and `--fault`:
///
///     KIND[,KEY=VALUE]...
///
/// KIND is error, stall, cut, garbage, refuse, reply, slow or pad (each armed for matching requests), flip, nolength,
/// gzip, zip, damaged, forced, policy or catalogue (for the content routes), or revoke and clock (done at once). Keys:
/// method=GET|PUT|POST (any when absent), path=/prefix (default "/"), count=N (default 1);
/// for error status=400..599 (default 500) and body=yes|no|varying (default yes); for reply status=200..299 (default
/// 200) and body=error|empty|none (default error); for stall seconds=S (0-60, default 60);
/// for stall, cut and flip after=BYTES; for garbage bytes=N (up to 1 GiB); for slow ms=N (1-60000, default 1000), the
/// time between two bytes; for pad bytes=N (up to 64 MiB); for forced version=TEXT; for catalogue
/// file=PATH; for revoke account=NAME (every account when absent); for clock by=MILLISECONDS (may be negative).
class Faults
{
public:
    virtual ~Faults() = default;

    /// Arms or applies a switch in the text form. False, with the reason, for a text it cannot read.
    virtual bool Arm(std::string_view spec, std::string* error = nullptr) = 0;
    virtual void Arm(const Fault& fault) = 0;
    /// Ends every token of the account; of every account when the name is empty.
    virtual void Revoke(const std::string& account = {}) = 0;
    virtual void Clear() = 0;
    virtual std::vector<Fault> Armed() const = 0;
};

/// One request as it went over the wire. Tokens, passwords and blob addresses are left out.
struct JournalEntry
{
    std::int64_t timeMs = 0; ///< the service clock when it came
    std::string method;
    std::string target; ///< path and query
    int status = 0;     ///< 0 when the connection was closed without an answer
    std::string fault;  ///< the switch that fired, in its text form
    std::size_t requestBytes = 0;
    std::size_t responseBytes = 0;

    nlohmann::json ToJson() const;
};

class Server;

/// The game's backend, sign-in stand-ins, geo, time and probe routes, served on 127.0.0.1 over one store.
class LocalServices
{
public:
    explicit LocalServices(Options options);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// Opens the store (making its shared values and bots on the first start) and serves on threads of its own.
    /// False when the store cannot be opened or no port can be bound; the reason goes to standard error.
    bool Start();
    void Stop();

    int Port() const;
    /// "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    /// What the client file holds: the base address, the shared values and the control key.
    nlohmann::json ClientValues() const;
    /// Writes `ClientValues` to an owner-only file, atomically.
    bool WriteClientFile(const std::filesystem::path& file) const;

    Faults& Switches();
    /// The recent requests, oldest first.
    std::vector<JournalEntry> Journal() const;
    /// Moves the service clock, which token expiry, asset times and the /time route read.
    void MoveClock(std::chrono::milliseconds by);
    /// Unix milliseconds on the service clock.
    std::int64_t NowMs() const;

    /// The records of the remote error log, oldest first: {"time", "uid", "msg", "v"}.
    nlohmann::json ErrorRecords() const;

    /// The store's folder.
    const std::filesystem::path& StoreFolder() const;

    /// Signed mode of the content routes; none turns it off.
    void SetContentSigning(std::optional<ContentSigning> signing);
    /// The next `count` catalogue requests get this text in place of the published catalogue.
    void SetHandMadeCatalogue(std::string text, int count = 1);
    /// The content requests so far, oldest first, and the most that were in flight at once.
    std::vector<ContentLogEntry> ContentLog() const;
    int MostContentTransfersInFlight() const;
    /// The client connections open now.
    int OpenConnections() const;

private:
    std::unique_ptr<Server> server;
};

} // namespace Services
