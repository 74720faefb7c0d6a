#include "platform/net/http.h"

#include "platform/core/console.h"
#include "platform/objects/waits.h"
#include "platform/os/shared_library.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform
{
namespace
{

constexpr int DefaultConnectionLimit = 16;
constexpr int MaxRedirects = 10;
constexpr int PollMilliseconds = 20;
constexpr int FirstFinalStatus = 200;
constexpr int FirstRedirectStatus = 300;
constexpr int SeeOtherStatus = 303;
constexpr int FirstErrorStatus = 400;

/// The transfer library's functions. The library, with the TLS, name and compression libraries under it, is opened at
/// the first transfer, so that a game that goes on without the network never loads them.
struct CurlLibrary
{
    CurlLibrary()
    {
        library.Find(globalInit, "curl_global_init");
        library.Find(easyInit, "curl_easy_init");
        library.Find(easyCleanup, "curl_easy_cleanup");
        library.Find(easySetopt, "curl_easy_setopt");
        library.Find(easyStrerror, "curl_easy_strerror");
        library.Find(multiInit, "curl_multi_init");
        library.Find(multiCleanup, "curl_multi_cleanup");
        library.Find(multiAddHandle, "curl_multi_add_handle");
        library.Find(multiRemoveHandle, "curl_multi_remove_handle");
        library.Find(multiPerform, "curl_multi_perform");
        library.Find(multiPoll, "curl_multi_poll");
        library.Find(multiWakeup, "curl_multi_wakeup");
        library.Find(multiInfoRead, "curl_multi_info_read");
        library.Find(slistAppend, "curl_slist_append");
        library.Find(slistFreeAll, "curl_slist_free_all");
        library.Find(url, "curl_url");
        library.Find(urlCleanup, "curl_url_cleanup");
        library.Find(urlSet, "curl_url_set");
        library.Find(urlGet, "curl_url_get");
        library.Find(free, "curl_free");
        if (library.IsUsable())
        {
            globalInit(CURL_GLOBAL_DEFAULT);
        }
        else
        {
            Console::Error(library.Error());
        }
    }

    SharedLibrary library{"libcurl.so.4"};
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_free) free = nullptr;
};

CurlLibrary& Curl()
{
    // Never closed, as transfers may still be let go after the threads stop.
    static auto* const curl = new CurlLibrary();
    return *curl;
}

template <auto Free>
struct Freer
{
    void operator()(auto* pointer) const { (Curl().*Free)(pointer); }
};
using EasyHandle = std::unique_ptr<CURL, Freer<&CurlLibrary::easyCleanup>>;
using MultiHandle = std::unique_ptr<CURLM, Freer<&CurlLibrary::multiCleanup>>;
using HeaderList = std::unique_ptr<curl_slist, Freer<&CurlLibrary::slistFreeAll>>;
using CurlText = std::unique_ptr<char, Freer<&CurlLibrary::free>>;

std::atomic<int> connectionLimit = DefaultConnectionLimit;
std::atomic<int> connectionsInUse = 0;

bool TryTakeConnection()
{
    int inUse = connectionsInUse;
    return inUse < connectionLimit && connectionsInUse.compare_exchange_strong(inUse, inUse + 1);
}

/// Null when the transfer library could not be loaded.
MultiHandle MakeMultiHandle()
{
    return MultiHandle(Curl().library.IsUsable() ? Curl().multiInit() : nullptr);
}

} // namespace

TransferStatus HttpDetail::ToTransferStatus(int libraryCode)
{
    switch (static_cast<CURLcode>(libraryCode))
    {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TransferStatus::NameResolutionFailure;
    case CURLE_COULDNT_CONNECT:
        return TransferStatus::ConnectFailure;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return TransferStatus::SecureChannelFailure;
    case CURLE_SEND_ERROR:
        return TransferStatus::SendFailure;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return TransferStatus::ReceiveFailure;
    case CURLE_OPERATION_TIMEDOUT:
        return TransferStatus::Timeout;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return TransferStatus::InvalidRequest;
    case CURLE_BAD_CONTENT_ENCODING:
        return TransferStatus::DataProcessingError;
    default:
        return TransferStatus::UnknownError;
    }
}

namespace
{

/// The request's own headers, then the shared ones.
template <class Visit>
void ForEachHeader(const HttpRequest& request, const Visit& visit)
{
    for (const auto& header : request.headers)
    {
        visit(header);
    }
    if (request.sharedHeaders)
    {
        for (const auto& header : *request.sharedHeaders)
        {
            visit(header);
        }
    }
}

bool HasHeaders(const HttpRequest& request)
{
    return !request.headers.empty() || (request.sharedHeaders && !request.sharedHeaders->empty());
}

/// A line break in a method or header would let its author add lines to the request.
bool IsWellFormed(const HttpRequest& request)
{
    const auto isOneLine = [](std::string_view text) {
        return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    };
    const bool knownScheme =
        Strings::StartsWithIgnoreCase(request.url, "http://") || Strings::StartsWithIgnoreCase(request.url, "https://");
    bool headersWellFormed = true;
    ForEachHeader(request, [&](const auto& header) {
        headersWellFormed = headersWellFormed && isOneLine(header.first) && isOneLine(header.second);
    });
    return knownScheme && isOneLine(request.url) && isOneLine(request.method) && headersWellFormed;
}

/// The most bytes of a request's body that its transfer thread keeps room for after the transfer.
constexpr std::size_t MostKeptBodyBytes = 64 * 1024;

/// Whether a request goes on to a redirect's target with its method and body. "See other" points any request but a look
/// at the head to a page to get; after a move, only a POST turns into a GET, as browsers have always done. Any other
/// method goes on with its body, so that an upload moved elsewhere is not answered by a page that was merely read.
bool RedirectKeepsBody(int status, std::string_view method)
{
    const bool seeOther = status == SeeOtherStatus && method != "HEAD";
    const bool movedPost = status < SeeOtherStatus && method == "POST";
    return !seeOther && !movedPost;
}

/// "scheme://host:port".
std::string_view Origin(std::string_view url)
{
    return url.substr(0, url.find_first_of("/?#", url.find("//") + 2));
}

} // namespace

namespace
{

/// What the caller and the transfer's thread share for one transfer. A transfer thread keeps its session, and with it
/// the room of the request before, for the next transfer.
class Session
{
public:
    /// Before a transfer, while nothing runs it.
    void Begin()
    {
        response = HttpResponse();
        aborted = false;
        done = false;
        progress = 0;
        multi = nullptr;
        startTime = 0;
        lastActivity.reset();
        bytesSent = 0;
        answered = false;
        statusLine.clear();
        redirectUrl.clear();
    }

    /// After a transfer, once nothing reads its answer: lets go of what only that transfer needed.
    void Forget()
    {
        response = HttpResponse();
        if (request.body.capacity() > MostKeptBodyBytes)
        {
            std::string().swap(request.body);
        }
        request.sharedHeaders.reset();
    }

    /// On a transfer thread, with that thread's multi handle; `Finish` follows.
    void Run(CURLM* threadsMulti)
    {
        multi = threadsMulti;
        startTime = Clock::HardwareSeconds();
        if (multi == nullptr)
        {
            const SharedLibrary& library = Curl().library;
            Fail(TransferStatus::UnknownError,
                 library.IsUsable() ? std::string_view("The transfer library could not start") : library.Error());
        }
        else if (WaitForConnection())
        {
            FollowRedirects();
            --connectionsInUse;
        }
        if (request.onFinished)
        {
            Guarded([&] { return request.onFinished(response), true; });
        }
        // What the callbacks hold goes with the transfer, as the session stays.
        request.onHeaders = nullptr;
        request.onData = nullptr;
        request.onFinished = nullptr;
    }

    HttpRequest request;

    /// The transfer counts as done.
    void Finish()
    {
        progress = 1;
        done = true;
        done.notify_all();
    }

    HttpResponse response;
    std::atomic<bool> aborted = false;
    std::atomic<bool> done = false;
    std::atomic<float> progress = 0;

private:
    /// The first failure is the cause; what follows from it is ignored.
    void Fail(TransferStatus status, std::string_view error)
    {
        if (response.Succeeded())
        {
            response.transfer = status;
            response.error = error;
        }
    }

    bool FailTooLong()
    {
        response.tooLong = response.Succeeded();
        Fail(TransferStatus::ReceiveFailure, Format("The answer is longer than {0} bytes", request.maxBodyBytes));
        return false;
    }

    /// Runs a callback of the request, which may cancel it but must not unwind through the library.
    bool Guarded(const std::function<bool()>& callback)
    {
        try
        {
            if (callback())
            {
                return true;
            }
            Fail(TransferStatus::RequestCanceled, "Request aborted");
        }
        catch (const std::exception& exception)
        {
            Console::Exception(exception);
            Fail(TransferStatus::UnknownError, exception.what());
        }
        return false;
    }

    bool MayContinue()
    {
        const double now = Clock::HardwareSeconds();
        const auto expired = [now](double since, double limit) { return limit > 0 && now - since > limit; };
        if (aborted)
        {
            Fail(TransferStatus::RequestCanceled, "Request aborted");
        }
        else if (expired(startTime, request.timeout) || (!answered && expired(startTime, request.responseTimeout)) ||
                 (lastActivity && expired(*lastActivity, request.stallTimeout)))
        {
            Fail(TransferStatus::Timeout, "Request timeout");
        }
        return response.Succeeded();
    }

    void Poll() { Curl().multiPoll(multi, nullptr, 0, PollMilliseconds, nullptr); }

    bool WaitForConnection()
    {
        while (MayContinue())
        {
            if (TryTakeConnection())
            {
                return true;
            }
            Poll();
        }
        return false;
    }

    void FollowRedirects()
    {
        for (int redirects = 0; redirects <= MaxRedirects; ++redirects)
        {
            Exchange();
            if (!response.Succeeded() || redirectUrl.empty())
            {
                return;
            }
            if (!RedirectKeepsBody(response.status, request.method))
            {
                request.method = "GET";
                request.body.clear();
            }
            request.url = std::exchange(redirectUrl, {});
        }
        Fail(TransferStatus::UnknownError, "Redirect limit exceeded");
    }

    /// One request and its answer.
    void Exchange()
    {
        if (!IsWellFormed(request))
        {
            Fail(TransferStatus::InvalidRequest, "Malformed request or unsupported protocol");
            return;
        }
        const HeaderList headers = MakeHeaders();
        const EasyHandle easy(Curl().easyInit());
        Configure(easy.get(), headers.get());
        Curl().multiAddHandle(multi, easy.get());

        lastActivity = Clock::HardwareSeconds();
        for (int running = 1; running > 0 && MayContinue();)
        {
            Curl().multiPerform(multi, &running);
            if (running > 0)
            {
                Poll();
            }
        }
        int remaining = 0;
        if (const CURLMsg* message = Curl().multiInfoRead(multi, &remaining);
            message != nullptr && message->data.result != CURLE_OK)
        {
            Fail(HttpDetail::ToTransferStatus(message->data.result), Curl().easyStrerror(message->data.result));
        }
        Curl().multiRemoveHandle(multi, easy.get());

        if (response.status >= FirstErrorStatus)
        {
            Fail(TransferStatus::ProtocolError, statusLine);
        }
    }

    HeaderList MakeHeaders() const
    {
        curl_slist* list = Curl().slistAppend(nullptr, "Expect:");
        bool hasContentType = false;
        ForEachHeader(request, [&](const auto& header) {
            const auto& [name, value] = header;
            list = Curl().slistAppend(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
            hasContentType = hasContentType || Strings::EqualsIgnoreCase(name, "Content-Type");
        });
        if (!hasContentType)
        {
            // Or the library would call every body a web form.
            list = Curl().slistAppend(list, request.body.empty() ? "Content-Type:"
                                                                 : "Content-Type: application/octet-stream");
        }
        return HeaderList(list);
    }

    void Configure(CURL* easy, curl_slist* headers)
    {
        Curl().easySetopt(easy, CURLOPT_URL, request.url.c_str());
        Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        // An abort must not wait for a name look-up to end.
        Curl().easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);
        Curl().easySetopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        // The thread's multi handle outlives the transfer, and a connection kept in it would hold one of the server's
        // own threads for as long as this thread idles.
        Curl().easySetopt(easy, CURLOPT_FORBID_REUSE, 1L);
        Curl().easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.bypassProxy)
        {
            // An empty proxy turns off the one that the environment names.
            Curl().easySetopt(easy, CURLOPT_PROXY, "");
        }
        Curl().easySetopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "HEAD")
        {
            Curl().easySetopt(easy, CURLOPT_NOBODY, 1L);
        }
        else if (!request.body.empty() || request.method == "POST" || request.method == "PUT")
        {
            Curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Curl().easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        // A range of a compressed body could not be decoded, so a request asks for one or the other.
        if (request.rangeStart)
        {
            Curl().easySetopt(easy, CURLOPT_RANGE, Format("{0}-{1}", request.rangeStart, request.rangeEnd).c_str());
        }
        else
        {
            Curl().easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        }
        Curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &Forward<&Session::OnHeaderLine>);
        Curl().easySetopt(easy, CURLOPT_HEADERDATA, this);
        Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &Forward<&Session::OnBody>);
        Curl().easySetopt(easy, CURLOPT_WRITEDATA, this);
        Curl().easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Curl().easySetopt(easy, CURLOPT_XFERINFODATA, this);
        Curl().easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    }

    template <bool (Session::*Handler)(std::string_view)>
    static size_t Forward(char* data, size_t size, size_t count, void* session)
    {
        auto& self = *static_cast<Session*>(session);
        const bool accepted = self.Guarded([&] { return !self.aborted && (self.*Handler)({data, size * count}); });
        self.lastActivity = Clock::HardwareSeconds();
        return accepted ? size * count : CURL_WRITEFUNC_ERROR;
    }

    static int OnProgress(void* session, curl_off_t total, curl_off_t received, curl_off_t /*toSend*/, curl_off_t sent)
    {
        auto& self = *static_cast<Session*>(session);
        if (std::exchange(self.bytesSent, sent) != sent)
        {
            self.lastActivity = Clock::HardwareSeconds();
        }
        if (total > 0 && self.answered)
        {
            self.progress = static_cast<float>(received) / static_cast<float>(total);
        }
        return 0;
    }

    bool OnHeaderLine(std::string_view rawLine)
    {
        const std::string_view line = Strings::Trim(rawLine);
        if (answered)
        {
            return true;
        }
        if (line.starts_with("HTTP/"))
        {
            const std::vector<std::string> words = Strings::Split(line, ' ');
            statusLine = line;
            response.status = words.size() > 1 ? Strings::ParseInt(words[1]).value_or(0) : 0;
            response.headers.clear();
        }
        else if (const size_t colon = line.find(':'); colon != std::string_view::npos)
        {
            response.headers.emplace_back(line.substr(0, colon), Strings::Trim(line.substr(colon + 1)));
        }
        else if (line.empty() && response.status >= FirstFinalStatus)
        {
            return OnHeadComplete();
        }
        return true;
    }

    bool OnHeadComplete()
    {
        redirectUrl = RedirectToFollow();
        if (!redirectUrl.empty())
        {
            return true;
        }
        answered = true;
        if (response.Header("Content-Encoding").value_or("identity") == "identity")
        {
            response.declaredLength = Strings::ParseInt64(response.Header("Content-Length").value_or("")).value_or(-1);
        }
        // An answer that says it is too long is refused before any of it is read.
        if (!Streams() && request.maxBodyBytes > 0 && response.declaredLength > request.maxBodyBytes)
        {
            return FailTooLong();
        }
        return !request.onHeaders || request.onHeaders(response);
    }

    /// Empty when this answer is the final one.
    std::string RedirectToFollow() const
    {
        const std::optional<std::string> location = response.Header("Location");
        if (!request.followRedirects || !location || response.status < FirstRedirectStatus ||
            response.status >= FirstErrorStatus)
        {
            return {};
        }
        const std::unique_ptr<CURLU, Freer<&CurlLibrary::urlCleanup>> url(Curl().url());
        char* resolved = nullptr;
        if (Curl().urlSet(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK ||
            Curl().urlSet(url.get(), CURLUPART_URL, location->c_str(), 0) != CURLUE_OK ||
            Curl().urlGet(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        {
            return {};
        }
        const std::string target = CurlText(resolved).get();
        const bool downgrade = Strings::StartsWithIgnoreCase(request.url, "https:") && !target.starts_with("https:");
        // A body may hold credentials as well as a header may.
        const bool carriesOwnData =
            HasHeaders(request) || (!request.body.empty() && RedirectKeepsBody(response.status, request.method));
        const bool leaks = carriesOwnData && !Strings::EqualsIgnoreCase(Origin(target), Origin(request.url));
        return downgrade || leaks ? std::string() : target;
    }

    bool OnBody(std::string_view data)
    {
        if (!answered)
        {
            return true;
        }
        if (Streams())
        {
            return request.onData(data);
        }
        if (request.maxBodyBytes > 0 && static_cast<int64_t>(response.body.size() + data.size()) > request.maxBodyBytes)
        {
            return FailTooLong();
        }
        response.body += data;
        return true;
    }

    /// The body goes to `onData` rather than into the answer.
    bool Streams() const { return request.onData && response.status < FirstRedirectStatus; }

    CURLM* multi = nullptr;
    double startTime = 0;
    /// Unset while the transfer waits for its turn.
    std::optional<double> lastActivity;
    curl_off_t bytesSent = 0;
    /// The head of the final answer has arrived.
    bool answered = false;
    std::string statusLine;
    std::string redirectUrl;
};

} // namespace

class HttpTransfer::Worker
{
public:
    /// Set while a transfer runs or waits to: the pool's lock guards it.
    bool hasWork = false;
    /// Set while an HttpTransfer refers to the worker: the pool's lock guards it.
    bool held = false;
    /// The thread's, while it lives: the pool's lock guards it.
    CURLM* multi = nullptr;
    std::condition_variable wake;
    std::thread thread;
    /// Begun anew for each transfer.
    Session session;
};

namespace
{

/// The transfer threads: as many as have ever run at once. Each runs one transfer at a time, and a transfer never
/// waits for a thread. They stay until the process ends, which stops them.
class TransferThreads
{
public:
    static TransferThreads& Get()
    {
        // Never destroyed, as transfers may still be let go after the threads stop.
        static auto* const threads = new TransferThreads();
        static const StopAtExit stopper;
        return *threads;
    }

    /// `fill` puts the request into the session's.
    template <class Fill>
    HttpTransfer::Worker& Claim(const Fill& fill)
    {
        const std::lock_guard held(lock);
        HttpTransfer::Worker* chosen = nullptr;
        // Once the threads have stopped, each later transfer runs on a thread of its own that ends with it.
        for (const auto& worker : workers)
        {
            if (!stopping && !worker->held && !worker->hasWork)
            {
                chosen = worker.get();
                break;
            }
        }
        if (chosen == nullptr)
        {
            chosen = workers.emplace_back(std::make_unique<HttpTransfer::Worker>()).get();
            ++liveThreads;
            chosen->thread = std::thread([this, chosen] { Serve(*chosen); });
            if (stopping)
            {
                chosen->thread.detach();
            }
        }
        chosen->session.Begin();
        fill(chosen->session.request);
        chosen->held = true;
        chosen->hasWork = true;
        chosen->wake.notify_one();
        return *chosen;
    }

    void Wake(HttpTransfer::Worker& worker)
    {
        const std::lock_guard held(lock);
        if (worker.multi != nullptr)
        {
            Curl().multiWakeup(worker.multi);
        }
    }

    void Release(HttpTransfer::Worker& worker)
    {
        // From one of its own callbacks the thread goes on to the end by itself, and is free then.
        if (worker.thread.get_id() != std::this_thread::get_id())
        {
            worker.session.done.wait(false);
            worker.session.Forget();
        }
        const std::lock_guard held(lock);
        worker.held = false;
    }

private:
    struct StopAtExit
    {
        ~StopAtExit() { Get().Stop(); }
    };

    void Serve(HttpTransfer::Worker& worker)
    {
        const MultiHandle multi = MakeMultiHandle();
        std::unique_lock held(lock);
        worker.multi = multi.get();
        while (true)
        {
            worker.wake.wait(held, [&] { return worker.hasWork || stopping; });
            if (!worker.hasWork)
            {
                break;
            }
            held.unlock();
            worker.session.Run(multi.get());
            held.lock();
            // Under the lock, so that no transfer claims the worker before this one counts as done.
            worker.hasWork = false;
            worker.session.Finish();
        }
        worker.multi = nullptr;
        --liveThreads;
        ended.notify_all();
    }

    /// Aborts what runs and ends the threads. A thread held up in a callback past a moment is left to end by itself
    /// rather than keep the process from ending.
    void Stop()
    {
        constexpr std::chrono::seconds MostWait(2);
        std::vector<std::thread> ending;
        bool allEnded = false;
        {
            std::unique_lock held(lock);
            stopping = true;
            for (const auto& worker : workers)
            {
                if (worker->hasWork)
                {
                    worker->session.aborted = true;
                    if (worker->multi != nullptr)
                    {
                        Curl().multiWakeup(worker->multi);
                    }
                }
                worker->wake.notify_one();
                if (worker->thread.joinable())
                {
                    ending.push_back(std::move(worker->thread));
                }
            }
            allEnded = ended.wait_for(held, MostWait, [this] { return liveThreads == 0; });
        }
        for (std::thread& thread : ending)
        {
            allEnded ? thread.join() : thread.detach();
        }
    }

    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::unique_ptr<HttpTransfer::Worker>> workers;
    /// Threads whose loop has not ended, detached ones included.
    int liveThreads = 0;
    bool stopping = false;
};

} // namespace

bool HttpResponse::IsConnectionError() const
{
    return !Succeeded() && !IsProtocolError() && transfer != TransferStatus::DataProcessingError;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
    {
        if (Strings::EqualsIgnoreCase(key, name))
        {
            return value;
        }
    }
    return std::nullopt;
}

HttpTransfer::HttpTransfer(HttpRequest request)
    : worker(&TransferThreads::Get().Claim([&request](HttpRequest& kept) { kept = std::move(request); }))
{
}

HttpTransfer HttpTransfer::Copying(const HttpRequest& request)
{
    return HttpTransfer(TransferThreads::Get().Claim([&request](HttpRequest& kept) { kept = request; }));
}

HttpTransfer::HttpTransfer(HttpTransfer&& other) noexcept : worker(std::exchange(other.worker, nullptr)) {}

HttpTransfer::~HttpTransfer()
{
    if (worker != nullptr)
    {
        Abort();
        TransferThreads::Get().Release(*worker);
    }
}

bool HttpTransfer::IsDone() const
{
    return worker->session.done;
}

float HttpTransfer::Progress() const
{
    return worker->session.progress;
}

void HttpTransfer::Abort()
{
    worker->session.aborted = true;
    TransferThreads::Get().Wake(*worker);
}

const HttpResponse& HttpTransfer::Response() const
{
    worker->session.done.wait(false);
    return worker->session.response;
}

HttpResponse HttpTransfer::TakeResponse()
{
    worker->session.done.wait(false);
    return std::move(worker->session.response);
}

namespace Http
{

namespace
{

Routine<HttpResponse> AwaitTransfer(HttpTransfer transfer)
{
    do
    {
        co_await NextFrame();
    } while (!transfer.IsDone());
    co_return transfer.TakeResponse();
}

} // namespace

Routine<HttpResponse> Send(HttpRequest request)
{
    return AwaitTransfer(HttpTransfer(std::move(request)));
}

Routine<HttpResponse> SendCopy(const HttpRequest& request)
{
    return AwaitTransfer(HttpTransfer::Copying(request));
}

HttpResponse SendBlocking(HttpRequest request)
{
    return HttpTransfer(std::move(request)).TakeResponse();
}

void SetConnectionLimit(int limit)
{
    connectionLimit = std::max(limit, 1);
}

int ConnectionLimit()
{
    return connectionLimit;
}

} // namespace Http
} // namespace Platform
