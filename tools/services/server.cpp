/*
 * Runs the HTTP server behind `LocalServices`, whose methods at the end forward to one `Server`.
 * Starting opens the store, loads the shared values and bots, registers the route groups, binds
 * the port and then listens on a thread of its own. `Server::Route` wraps each handler in the same
 * steps: journal entry, fault switches, a store transaction, and the turning of thrown refusals
 * into JSON answers. Handlers refuse by calling `Reject`, which throws, so the transaction is not
 * committed. Request threads share the journal, the service clock and the stop flag; stopping
 * wakes sleeping requests before it joins the thread and closes the store.
 */
#include "tools/services/server.h"

#include "tools/services/countries.h"
#include "tools/services/crypto.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Services
{

namespace
{

// Compared with an age on the service clock, so moving that clock by a day expires a token without
// waiting.
constexpr std::int64_t tokenLifetimeMs = 24 * 60 * 60 * 1000;
constexpr std::size_t journalLength = 1000;

/// Whether the request this thread serves has reached a route, which keeps its own journal entry.
thread_local bool routed = false;

std::int64_t SystemMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The user's data folder, by the rule that the game's own data folder follows: a relative XDG_DATA_HOME names no
/// place and is passed over.
std::filesystem::path DefaultStore()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // The test on the first character also passes over a variable that is set but empty. With HOME
    // unset or empty too, the store lands below the working directory.
    if (data && data[0] == '/')
    {
        base = data;
    }
    else
    {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "orvel-merge-services";
}

/// The region of the machine's locale, such as "DE" for "de_DE.UTF-8"; "US" when it names none.
std::string LocaleRegion()
{
    // A variable that names no region does not end the search: with LC_ALL "C" and LANG
    // "de_DE.UTF-8" the answer is "DE", taken from LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    {
        const char* value = std::getenv(name);
        std::string_view text = value ? value : "";
        std::size_t underscore = text.find('_');
        // Two characters must follow the underscore. "de_DE" has it at 2 and 2 + 3 <= 5 holds;
        // "de_D" has only 4 characters and is passed over.
        if (underscore != std::string_view::npos && underscore + 3 <= text.size())
        {
            std::string region(text.substr(underscore + 1, 2));
            if (std::isupper(static_cast<unsigned char>(region[0])) &&
                std::isupper(static_cast<unsigned char>(region[1])))
            {
                return region;
            }
        }
    }
    return "US";
}

void MakePrivateFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // Set apart from the creation, so that a folder which existed before with wider permissions is
    // narrowed to its owner as well.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

// The names are matched exactly, in lower case; `CleanTarget` decodes a key before it asks.
bool IsSecretKey(std::string_view key)
{
    return key == "auth" || key == "access_token" || key == "pass" || key == "password" || key == "token" ||
           key == "jwt";
}

/// The HTTP library listens with a queue of five connections waiting to be accepted, which a crowd of players who
/// arrive at once overflows: the connections past it are dropped unanswered. Listening again on the bound socket
/// gives it room for a thousand.
void WidenListenQueue(int port)
{
    constexpr int waiting = 1024;
    // The socket is found by trying descriptors: it must be listening, be IPv4 and have this port.
    // Numbers that are closed or are no sockets fail the first call and are skipped. A listener
    // numbered 1024 or above is not found, and its queue stays as it was.
    for (int fd = 0; fd < 1024; ++fd)
    {
        int listening = 0;
        socklen_t length = sizeof(listening);
        sockaddr_in address{};
        socklen_t addressLength = sizeof(address);
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening != 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port)
        {
            ::listen(fd, waiting);
            return;
        }
    }
}

} // namespace

// Never returns, and callers count on that: the code after a failed check runs without testing it
// again. The wrapper made by `Server::Route` catches the error and answers with its status, so
// call this from within a handler.
void Reject(int status, std::string error, std::string message)
{
    throw RouteError{status, std::move(error), std::move(message)};
}

nlohmann::json BodyObject(const httplib::Request& request)
{
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // either. One check therefore covers broken JSON as well as arrays, numbers and an empty body.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object())
    {
        Reject(400, "bad_request", "The body must be a JSON object");
    }
    return body;
}

// Replaces the body and content type set before. Dumping throws on text that is not valid UTF-8,
// which within a handler ends as a 500 answer.
void Answer(httplib::Response& response, const nlohmann::json& body, int status)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// Adapts a plain function to a handler. The server is held by reference, so it must outlive the
// handler.
Server::Handler Bound(Server& server, void (*step)(Server&, const httplib::Request&, httplib::Response&, Transaction&))
{
    return [&server, step](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
        step(server, request, response, transaction);
    };
}

void AnswerReply(httplib::Response& response, const Fault& reply)
{
    // By now the route has done its work and set its own headers and body; both go, so that
    // nothing of the real answer reaches the client.
    response.headers.clear();
    response.body.clear();
    if (reply.reply == ReplyBody::Error)
    {
        Answer(response, {{"error", "Refused on purpose"}}, reply.status);
    }
    else if (reply.reply == ReplyBody::Empty)
    {
        Answer(response, nlohmann::json::object(), reply.status);
    }
    // For a reply without a body this is the line that sets the status; the other two have it from
    // `Answer`.
    response.status = reply.status;
}

bool IsDisplayName(std::string_view name)
{
    // Counted in characters, not bytes; a byte below 0x20 or DEL is a control character, and so are C1 codes.
    std::size_t characters = 0;
    // Walks the bytes of UTF-8 text and counts the characters: "Zoë" is four bytes but three
    // characters. Names of 1 to 32 characters pass.
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        unsigned char byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7f)
        {
            return false;
        }
        // The C1 codes U+0080 to U+009F are written as C2 followed by 80 to 9F. C2 A0, the
        // no-break space, is the first one past them and is let through.
        if (byte == 0xc2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xa0)
        {
            return false;
        }
        // Continuation bytes have the form 10xxxxxx and belong to a character already counted at
        // its first byte.
        if ((byte & 0xc0) != 0x80)
        {
            ++characters;
        }
    }
    return characters >= 1 && characters <= 32;
}

// Makes the form of a request's address that the journal and the error output show.
// "/prod/x?auth=abc&f=1" becomes "/prod/x?f=1"; when every pair is dropped, the question mark goes
// too.
std::string CleanTarget(const httplib::Request& request)
{
    std::string_view target = request.target;
    std::size_t question = target.find('?');
    std::string path(target.substr(0, question));
    // A blob id and a report's upload address let whoever holds them read or send.
    for (const std::string_view capability :
         {std::string_view("/prod/asset/blob/"), std::string_view("/prod/report/upload/")})
    {
        if (path.starts_with(capability))
        {
            // All that follows the prefix is replaced, so the journal still tells which route was
            // called but not for which id.
            path = std::string(capability) + "*";
        }
    }
    if (question == std::string_view::npos)
    {
        return path;
    }
    std::string query;
    std::string_view rest = target.substr(question + 1);
    while (!rest.empty())
    {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        // The key is decoded before the comparison because the server decodes it as well:
        // "%61uth=abc" carries the same token as "auth=abc". Pairs that stay are kept as they were
        // sent.
        std::string key = httplib::detail::decode_url(std::string(pair.substr(0, pair.find('='))), true);
        if (IsSecretKey(key))
        {
            continue;
        }
        query += query.empty() ? "" : "&";
        query += pair;
    }
    return query.empty() ? path : path + "?" + query;
}

nlohmann::json JournalEntry::ToJson() const
{
    return {{"time", timeMs},
            {"method", method},
            {"target", target},
            {"status", status},
            {"fault", fault},
            {"request_bytes", requestBytes},
            {"response_bytes", responseBytes}};
}

Server::Server(Options options) : options(std::move(options))
{
    // The parameter has the member's name and has been moved from, so the member must be reached
    // through `this`.
    if (this->options.store.empty())
    {
        this->options.store = DefaultStore();
    }
}

Server::~Server()
{
    // A thread still joinable when destroyed would end the process, so it is stopped and joined
    // here even if nobody called `Stop`.
    Stop();
}

bool Server::Start()
{
    // Checked before the store is touched, so a mistyped country leaves no folder or shared values
    // behind.
    if (!options.country.empty() && !IsCountryCode(options.country))
    {
        std::cerr << "orvel-services: the country '" << options.country << "' is not two capital letters\n";
        return false;
    }
    try
    {
        // Writing to a connection that the client has closed raises SIGPIPE, which would kill the
        // process. Ignored, it becomes a failed write on that connection alone. The setting holds
        // for the whole process.
        std::signal(SIGPIPE, SIG_IGN);
        MakePrivateFolder(options.store);
        MakePrivateFolder(LogsFolder());
        store.Open(options.store / "services.db");
        Transaction transaction(store);
        std::string country = options.country.empty() ? LocaleRegion() : options.country;
        shared = SharedValues::LoadOrMake(transaction, country);
        if (!options.country.empty())
        {
            // A country given in the options takes effect for this run, whatever country the
            // loaded values hold.
            shared.country = options.country;
        }
        SeedBots(transaction, shared.country, NowMs());
        // Read within the transaction that seeded them, so bots made a moment ago are found before
        // the commit.
        bots = LoadBots(transaction);
        transaction.Commit();
    }
    catch (const std::exception& failure)
    {
        std::cerr << "orvel-services: " << failure.what() << '\n';
        return false;
    }
    // Drawn anew at each start, so a key from an earlier run does not work; clients get the
    // current one through `ClientValues`.
    controlKey = Hex(RandomBytes(32));
    // An answer goes out in pieces, which must not wait for the client's acknowledgement of the first.
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(100);
    http.set_keep_alive_timeout(2);
    // The routes are registered before the listening thread starts, so that no request is matched
    // while the route tables still change.
    AddBackendAuthRoutes(*this);
    AddLeaderboardRoutes(*this);
    AddAssetRoutes(*this);
    AddLogRoutes(*this);
    AddDiagnosticsRoutes(*this);
    AddSocialRoutes(*this);
    AddGeoTimeProbeConfigRoutes(*this);
    AddContentRoutes(*this);
    AddPurchaseRoutes(*this);
    AddTournamentRoutes(*this);
    AddControlRoutes(*this);
    http.set_payload_max_length(largestBody);
    // Requests that no route takes, or that are too large to reach one, go into the journal too.
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // One thread serves many requests, several on a kept-alive connection among them. Without
        // this reset, a request that no route takes would inherit true from the one before it and
        // be missing from the journal.
        routed = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        GuardedHttpServer::RequestRead();
        // The library calls this handler for error statuses that a route answered too. Those have
        // their entry already, and the flag prevents a second one.
        if (!routed)
        {
            JournalEntry entry{NowMs(), request.method, CleanTarget(request)};
            entry.requestBytes = request.body.size();
            entry.status = response.status;
            Record(std::move(entry));
        }
    });
    // Both ways of binding end in one value: a fixed port that cannot be bound becomes -1, the
    // value that the library gives when it finds no free port.
    port = options.port == 0 ? http.bind_to_any_port("127.0.0.1")
                             : (http.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port <= 0)
    {
        std::cerr << "orvel-services: port " << options.port << " on 127.0.0.1 cannot be bound\n";
        port = 0;
        return false;
    }
    // Comes after the binding, because the search looks for a socket that is already listening on
    // this port.
    WidenListenQueue(port);
    {
        std::lock_guard lock(sleepMutex);
        // Cleared before any request is served: after an earlier `Stop` the flag would still be
        // set, and each `Sleep` would end at once.
        stopping = false;
    }
    thread = std::thread([this] { http.listen_after_bind(); });
    // Stopping the library's server has an effect only while it runs. Waiting here keeps a `Stop`
    // that follows at once from being lost, which would leave its join waiting.
    while (!http.is_running())
    {
        std::this_thread::yield();
    }
    return true;
}

// May be called without a successful start: there is then no thread to join. The order matters, as
// a request in a long stall would hold up the join, and the store must stay open while requests
// can still use it.
void Server::Stop()
{
    {
        std::lock_guard lock(sleepMutex);
        // Set under the mutex that `Sleep` waits with, so a thread cannot test the flag, miss the
        // notification and then sleep its full time.
        stopping = true;
    }
    sleepWake.notify_all();
    if (thread.joinable())
    {
        http.CutReading();
        http.stop();
        thread.join();
    }
    store.Close();
}

// Registers the handler inside a wrapper that applies the switches in a fixed order: refuse, a
// stall before the headers, error in place of the handler, reply, pad, then a stall within the
// body or slow sending, and last cut or garbage. A request can meet several of them, and the
// entry's `fault` lists them with spaces between. Handlers run on several threads at once.
void Server::Route(const std::string& method, const std::string& pattern, Handler handler, bool switchable)
{
    auto serve = [this, handler, switchable](const httplib::Request& request, httplib::Response& response) {
        GuardedHttpServer::RequestRead();
        // The control route itself is never switched, so a test can always turn its switches off.
        std::string path = switchable ? request.path : std::string();
        routed = true;
        JournalEntry entry{NowMs(), request.method, CleanTarget(request)};
        entry.requestBytes = request.body.size();
        auto fired = [&entry](const Fault& fault) {
            entry.fault += (entry.fault.empty() ? "" : " ") + fault.Describe();
        };
        // Taken first, so the handler does not run and the store is untouched. The entry keeps
        // status 0, which marks a connection closed without an answer.
        if (auto refuse = faults.Take({FaultKind::Refuse}, request.method, path))
        {
            fired(*refuse);
            Record(entry);
            ResetConnection(request);
            return;
        }
        // Only a stall with a negative `after` is taken here; one with a byte position stays armed
        // for the body, further down.
        if (auto stall = faults.Take({FaultKind::Stall}, request.method, path,
                                     [](const Fault& fault) { return fault.after < 0; }))
        {
            fired(*stall);
            Sleep(stall->stall);
        }
        // An error stands in for the handler, so no transaction is opened and the request changes
        // nothing in the store.
        if (auto error = faults.Take({FaultKind::Error}, request.method, path))
        {
            fired(*error);
            response.status = error->status;
            if (error->varyingBody)
            {
                // Each answer reads differently, as a server's own error texts do when they carry times or ids.
                const std::string number = std::to_string(++variedAnswers);
                Answer(response,
                       {{"error", "unavailable " + number}, {"message", "The service failed on purpose, " + number}},
                       error->status);
            }
            else if (error->errorBody)
            {
                Answer(response, {{"error", "unavailable"}, {"message", "The service failed on purpose"}},
                       error->status);
            }
        }
        else
        {
            try
            {
                Transaction transaction(store, request.method == "GET");
                handler(request, response, transaction);
                // Reached only when the handler returns; a refusal or failure leaves by exception
                // and skips it. The library sends the answer after this wrapper returns, so the
                // client never hears of a success that is not yet committed.
                transaction.Commit();
            }
            catch (const RouteError& error)
            {
                // Drops the headers that the handler set before it gave up, which belonged to
                // another answer.
                response.headers.clear();
                Answer(response, {{"error", error.error}, {"message", error.message}}, error.status);
            }
            catch (const std::exception& failure)
            {
                // The cause goes to standard error with the cleaned target, while the client gets
                // a fixed text that tells nothing of the inside.
                std::cerr << "orvel-services: " << request.method << " " << entry.target << ": " << failure.what()
                          << '\n';
                response.headers.clear();
                Answer(response, {{"error", "internal"}, {"message", "The services failed"}}, 500);
            }
        }
        // Taken after the commit, so the work stands although the client is told otherwise. This
        // shows how a client copes when it sends again something that was already done.
        if (auto reply = faults.Take({FaultKind::Reply}, request.method, path))
        {
            fired(*reply);
            AnswerReply(response, *reply);
        }
        // A route that sends bytes of its own leaves the status to the library, which makes it 200.
        if (response.status == -1)
        {
            response.status = 200;
        }
        entry.status = response.status;
        // Counts a body held in memory; what a content provider streams is not in it. Cut, garbage
        // and slow sending leave the number as it is here, the length of the whole answer.
        entry.responseBytes = response.body.size();
        // A route that streams its body itself, as the content routes do, acts on these switches on its own.
        const auto onTheWay = [&](FaultKind kind) {
            std::optional<Fault> fault =
                response.content_provider_ ? std::nullopt : faults.Take({kind}, request.method, path);
            if (fault)
            {
                fired(*fault);
            }
            return fault;
        };
        if (const std::optional<Fault> pad = onTheWay(FaultKind::Pad))
        {
            // Only ever lengthens: the 7 bytes of {"a":1} padded to 10 get three spaces, and
            // padded to 5 they stay 7.
            response.body.resize(std::max(response.body.size(), static_cast<std::size_t>(pad->bytes)), ' ');
            entry.responseBytes = response.body.size();
        }
        const std::optional<Fault> stall = onTheWay(FaultKind::Stall);
        const std::optional<Fault> slow = onTheWay(FaultKind::Slow);
        // Both may act on one answer. When either does, cut and garbage are not asked for, and
        // their counts are left for a later request.
        if (stall || slow)
        {
            Trickle(response, stall, slow);
        }
        else if (auto damage = faults.Take({FaultKind::Cut, FaultKind::Garbage}, request.method, path))
        {
            fired(*damage);
            std::string body = std::move(response.body);
            response.body.clear();
            if (damage->kind == FaultKind::Garbage && damage->bytes >= 0)
            {
                // Made piece by piece as it goes out, so that a huge answer costs the server no memory.
                response.headers.erase("Content-Type");
                response.set_content_provider(
                    static_cast<std::size_t>(damage->bytes), "application/octet-stream",
                    [piece = RandomBytes(64 * 1024)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        // The same 64 KiB piece is repeated. Offset 70000 starts at 70000 - 65536
                        // = 4464 within it, and the write stops at the piece's end; the library
                        // then asks again from the new offset.
                        const std::size_t start = offset % piece.size();
                        return sink.write(piece.data() + start, std::min(length, piece.size() - start));
                    });
            }
            else if (damage->kind == FaultKind::Garbage)
            {
                // At least 16 bytes, so that an answer with an empty body is spoilt as well.
                response.body = RandomBytes(std::max<std::size_t>(body.size(), 16));
            }
            else
            {
                std::string type = response.get_header_value("Content-Type");
                response.headers.erase("Content-Type");
                // At least 2, so that the announced length is always more than what is sent: 10
                // bytes announce 10 and send 5, while an empty body announces 2 and sends none.
                std::size_t announced = std::max<std::size_t>(body.size(), 2);
                response.set_content_provider(announced, type.empty() ? "application/octet-stream" : type,
                                              [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                  sink.write(body.data(), body.size() / 2);
                                                  // False makes the library give up the transfer and
                                                  // close the connection, so the client sees the body
                                                  // end early.
                                                  return false;
                                              });
            }
        }
        // Recorded before the library sends the answer, so a client that has its answer finds the
        // request in the journal.
        Record(entry);
    };
    if (method == "GET")
    {
        http.Get(pattern, serve);
    }
    else if (method == "POST")
    {
        http.Post(pattern, serve);
    }
    else if (method == "PUT")
    {
        http.Put(pattern, serve);
    }
    else
    {
        // Thrown while the routes are being registered, so a method not handled here shows at the
        // start and not on a request.
        throw std::logic_error("No route method " + method);
    }
}

void Server::Trickle(httplib::Response& response, std::optional<Fault> stall, std::optional<Fault> slow)
{
    // Body and flag are held by shared pointers because the provider outlives this call and may be
    // copied; each copy must see the same flag.
    const auto body = std::make_shared<const std::string>(std::move(response.body));
    response.body.clear();
    std::string type = response.get_header_value("Content-Type");
    // The library adds a header beside one of the same name, so the old type is removed before the
    // provider sets it again.
    response.headers.erase("Content-Type");
    const std::size_t stallAt = stall ? std::min(static_cast<std::size_t>(stall->after), body->size()) : body->size();
    auto stalled = std::make_shared<bool>(false);
    response.set_content_provider(
        body->size(), type.empty() ? "application/octet-stream" : type,
        [this, body, stall, slow, stallAt, stalled](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // With 10 bytes and `after` 4, the first call sends bytes 0 to 3. The second starts at
            // offset 4, waits once, sets the flag and sends the other 6. With `after` 0 the wait
            // comes before the first byte.
            if (stall && !*stalled && offset >= stallAt)
            {
                *stalled = true;
                if (!Sleep(stall->stall))
                {
                    // `Sleep` was cut short because the server is stopping; giving up the transfer
                    // lets the join in `Stop` finish.
                    return false;
                }
            }
            // Up to the stall at once, then a byte at a time when slow.
            std::size_t end = stall && !*stalled ? stallAt : body->size();
            if (slow)
            {
                if (!Sleep(slow->stall))
                {
                    return false;
                }
                // One byte for each call and each wait. A stall set as well still comes once, when
                // the offset reaches its position.
                end = offset + 1;
            }
            return sink.write(body->data() + offset, end - offset);
        });
}

void Server::ResetConnection(const httplib::Request& request)
{
    // The connection's socket is the one whose far end is the request's; disconnecting it resets the connection
    // without an answer, as a refused one would look to the client.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in peer{};
        socklen_t size = sizeof(peer);
        // Looks for the server's end of the connection. With the server on port 8080 and the
        // client on 50000, that socket has peer 50000 and local 8080. The client's own socket, if
        // it lives in this process, has them the other way round and is passed over.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != request.remote_port)
        {
            continue;
        }
        sockaddr_in local{};
        size = sizeof(local);
        // The far port alone is not enough, as another connection of this process may lead to the
        // same port number elsewhere.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || ntohs(local.sin_port) != port)
        {
            continue;
        }
        // Lingering for zero seconds makes a close send a reset in place of the orderly end.
        linger abort{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        sockaddr unspecified{};
        unspecified.sa_family = AF_UNSPEC;
        // Connecting a TCP socket to an unspecified address dissolves its connection on Linux. The
        // descriptor is not closed here, because the library still holds it: a second close could
        // hit a number already given to another socket.
        if (connect(fd, &unspecified, sizeof(unspecified)) != 0)
        {
            shutdown(fd, SHUT_RDWR);
        }
        return;
    }
}

// Returns only for a token that is known and in its time; every other case leaves through `Reject`
// with 401. The header goes before the "auth" parameter, which is not read once the header begins
// with "Bearer ", even if nothing follows.
Account Server::Authorise(const httplib::Request& request, Transaction& transaction) const
{
    std::string token;
    std::string header = request.get_header_value("Authorization");
    if (header.starts_with("Bearer "))
    {
        token = header.substr(7);
    }
    else if (request.has_param("auth"))
    {
        token = request.get_param_value("auth");
    }
    if (token.empty())
    {
        Reject(401, "unauthorized", "A token is needed");
    }
    Statement find = transaction.Prepare(
        "SELECT accounts.id, accounts.name, tokens.created_ms FROM tokens JOIN accounts ON accounts.id = "
        "tokens.account WHERE tokens.hash = ?");
    // The store holds only the digest that `IssueToken` wrote, so the token presented is hashed
    // the same way to find its row.
    find.BindBlob(1, Sha256(token));
    if (!find.Step())
    {
        Reject(401, "unauthorized", "The token is unknown or revoked");
    }
    std::int64_t age = NowMs() - find.Int(2);
    // The age is negative when the clock was moved back after the token was issued. An hour back
    // gives -3600000, which passes; more than a day back is refused. At exactly 24 hours of age
    // the token has expired.
    if (age >= tokenLifetimeMs || age < -tokenLifetimeMs)
    {
        Reject(401, "unauthorized", "The token has expired");
    }
    return Account{find.Int(0), find.Text(1)};
}

// The token itself exists only in the returned value. Its row belongs to the caller's transaction,
// so a handler that fails afterwards must not hand the token out.
std::string Server::IssueToken(Transaction& transaction, std::int64_t account) const
{
    std::string token = Hex(RandomBytes(32));
    transaction.Prepare("INSERT INTO tokens (hash, account, created_ms) VALUES (?, ?, ?)")
        .BindBlob(1, Sha256(token))
        .Bind(2, account)
        .Bind(3, NowMs())
        .Run();
    return token;
}

std::int64_t Server::NowMs() const
{
    return SystemMs() + clockOffsetMs.load();
}

void Server::MoveClock(std::chrono::milliseconds by)
{
    // Moves add up: an hour forward twice puts the clock 7200000 ms ahead, and a negative value
    // takes it back. The offset is atomic, so requests may read it meanwhile.
    clockOffsetMs += by.count();
}

bool Server::Sleep(std::chrono::milliseconds time)
{
    std::unique_lock lock(sleepMutex);
    // True after the full time, false when the server is stopping. The flag is tested before the
    // first wait, so a call made after `Stop` began returns at once, and a chance wake-up does not
    // shorten the sleep.
    return !sleepWake.wait_for(lock, time, [this] { return stopping; });
}

std::vector<JournalEntry> Server::Journal() const
{
    // The copy is made under the lock, as request threads add and drop entries meanwhile.
    std::lock_guard lock(journalMutex);
    return {journal.begin(), journal.end()};
}

void Server::Record(JournalEntry entry)
{
    std::lock_guard lock(journalMutex);
    journal.push_back(std::move(entry));
    // One entry is added per call, so dropping one is enough to keep the newest 1000.
    if (journal.size() > journalLength)
    {
        journal.pop_front();
    }
}

LocalServices::LocalServices(Options options) : server(std::make_unique<Server>(std::move(options))) {}

// Defined here because the header only declares `Server`, and the owning pointer needs the whole
// type to delete it.
LocalServices::~LocalServices() = default;

bool LocalServices::Start()
{
    return server->Start();
}

void LocalServices::Stop()
{
    server->Stop();
}

int LocalServices::Port() const
{
    // Reads 0 after a bind that failed.
    return server->port;
}

std::string LocalServices::BaseUrl() const
{
    return server->BaseUrl();
}

nlohmann::json LocalServices::ClientValues() const
{
    nlohmann::json values = {{"base", server->BaseUrl()},
                             {"error_log", server->BaseUrl()},
                             {"reports", server->BaseUrl()},
                             {"control_key", server->controlKey}};
    // A shared value with the name of one of the keys above would replace it.
    values.update(server->shared.ToJson());
    return values;
}

bool LocalServices::WriteClientFile(const std::filesystem::path& file) const
{
    // The file holds the control key, hence the owner-only permissions.
    return WriteOwnerOnly(file, ClientValues().dump(2) + "\n");
}

Faults& LocalServices::Switches()
{
    return server->faults;
}

std::vector<JournalEntry> LocalServices::Journal() const
{
    return server->Journal();
}

nlohmann::json LocalServices::ErrorRecords() const
{
    // The namespace must be named, or the call would find this method itself and not the free
    // function.
    return Services::ErrorRecords(*server);
}

void LocalServices::MoveClock(std::chrono::milliseconds by)
{
    server->MoveClock(by);
}

std::int64_t LocalServices::NowMs() const
{
    return server->NowMs();
}

const std::filesystem::path& LocalServices::StoreFolder() const
{
    // Already filled in before the start, since the constructor puts the default folder in place
    // of an empty one.
    return server->options.store;
}

void LocalServices::SetContentSigning(std::optional<ContentSigning> signing)
{
    // Request threads use the content state under this same mutex, so they see the old signing or
    // the new one, never a half-moved value.
    const std::lock_guard lock(server->content.mutex);
    server->content.signing = std::move(signing);
}

void LocalServices::SetHandMadeCatalogue(std::string text, int count)
{
    const std::lock_guard lock(server->content.mutex);
    server->content.handMadeCatalogue = std::move(text);
    // Replaces the count left from an earlier call and does not add to it. Text and count change
    // under one lock, so they always belong together.
    server->content.handMadeCount = count;
}

std::vector<ContentLogEntry> LocalServices::ContentLog() const
{
    const std::lock_guard lock(server->content.mutex);
    return {server->content.log.begin(), server->content.log.end()};
}

int LocalServices::MostContentTransfersInFlight() const
{
    const std::lock_guard lock(server->content.mutex);
    return server->content.mostInFlight;
}

int LocalServices::OpenConnections() const
{
    return server->OpenConnections();
}

} // namespace Services
