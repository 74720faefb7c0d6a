#include "platform/net/http.h"

#include "platform/core/console.h"
#include "platform/objects/waits.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>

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

template <auto Free>
struct Freer
{
    void operator()(auto* pointer) const { Free(pointer); }
};
using EasyHandle = std::unique_ptr<CURL, Freer<curl_easy_cleanup>>;
using MultiHandle = std::unique_ptr<CURLM, Freer<curl_multi_cleanup>>;
using HeaderList = std::unique_ptr<curl_slist, Freer<curl_slist_free_all>>;
using CurlText = std::unique_ptr<char, Freer<curl_free>>;

std::atomic<int> connectionLimit = DefaultConnectionLimit;
std::atomic<int> connectionsInUse = 0;

bool TryTakeConnection()
{
    int inUse = connectionsInUse;
    return inUse < connectionLimit && connectionsInUse.compare_exchange_strong(inUse, inUse + 1);
}

MultiHandle MakeMultiHandle()
{
    static std::once_flag initialized;
    std::call_once(initialized, curl_global_init, CURL_GLOBAL_DEFAULT);
    return MultiHandle(curl_multi_init());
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

/// A line break in a method or header would let its author add lines to the request.
bool IsWellFormed(const HttpRequest& request)
{
    const auto isOneLine = [](std::string_view text) {
        return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    };
    const bool knownScheme =
        Strings::StartsWithIgnoreCase(request.url, "http://") || Strings::StartsWithIgnoreCase(request.url, "https://");
    return knownScheme && isOneLine(request.url) && isOneLine(request.method) &&
           std::ranges::all_of(request.headers,
                               [&](const auto& header) { return isOneLine(header.first) && isOneLine(header.second); });
}

/// "scheme://host:port".
std::string_view Origin(std::string_view url)
{
    return url.substr(0, url.find_first_of("/?#", url.find("//") + 2));
}

} // namespace

/// What the caller and the transfer's thread share.
class HttpTransfer::Session
{
public:
    explicit Session(HttpRequest request) : request(std::move(request)) {}

    void Run()
    {
        startTime = Clock::HardwareSeconds();
        if (WaitForConnection())
        {
            FollowRedirects();
            --connectionsInUse;
        }
        if (request.onFinished)
        {
            Guarded([&] { return request.onFinished(response), true; });
        }
        progress = 1;
        done = true;
        done.notify_all();
    }

    void Abort()
    {
        aborted = true;
        curl_multi_wakeup(multi.get());
    }

    std::thread thread;
    HttpResponse response;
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

    void Poll() { curl_multi_poll(multi.get(), nullptr, 0, PollMilliseconds, nullptr); }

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
            if (response.status <= SeeOtherStatus && request.method != "HEAD")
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
        const EasyHandle easy(curl_easy_init());
        Configure(easy.get(), headers.get());
        curl_multi_add_handle(multi.get(), easy.get());

        lastActivity = Clock::HardwareSeconds();
        for (int running = 1; running > 0 && MayContinue();)
        {
            curl_multi_perform(multi.get(), &running);
            if (running > 0)
            {
                Poll();
            }
        }
        int remaining = 0;
        if (const CURLMsg* message = curl_multi_info_read(multi.get(), &remaining);
            message != nullptr && message->data.result != CURLE_OK)
        {
            Fail(HttpDetail::ToTransferStatus(message->data.result), curl_easy_strerror(message->data.result));
        }
        curl_multi_remove_handle(multi.get(), easy.get());

        if (response.status >= FirstErrorStatus)
        {
            Fail(TransferStatus::ProtocolError, statusLine);
        }
    }

    HeaderList MakeHeaders() const
    {
        curl_slist* list = curl_slist_append(nullptr, "Expect:");
        bool hasContentType = false;
        for (const auto& [name, value] : request.headers)
        {
            list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
            hasContentType = hasContentType || Strings::EqualsIgnoreCase(name, "Content-Type");
        }
        if (!hasContentType)
        {
            // Or the library would call every body a web form.
            list = curl_slist_append(list,
                                     request.body.empty() ? "Content-Type:" : "Content-Type: application/octet-stream");
        }
        return HeaderList(list);
    }

    void Configure(CURL* easy, curl_slist* headers)
    {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // An abort must not wait for a name look-up to end.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.bypassProxy)
        {
            // An empty proxy turns off the one that the environment names.
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        }
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "HEAD")
        {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        }
        else if (!request.body.empty() || request.method == "POST" || request.method == "PUT")
        {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        // A range of a compressed body could not be decoded, so a request asks for one or the other.
        if (request.rangeStart)
        {
            curl_easy_setopt(easy, CURLOPT_RANGE, Format("{0}-{1}", request.rangeStart, request.rangeEnd).c_str());
        }
        else
        {
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        }
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Forward<&Session::OnHeaderLine>);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Forward<&Session::OnBody>);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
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
        const std::unique_ptr<CURLU, Freer<curl_url_cleanup>> url(curl_url());
        char* resolved = nullptr;
        if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK ||
            curl_url_set(url.get(), CURLUPART_URL, location->c_str(), 0) != CURLUE_OK ||
            curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        {
            return {};
        }
        const std::string target = CurlText(resolved).get();
        const bool downgrade = Strings::StartsWithIgnoreCase(request.url, "https:") && !target.starts_with("https:");
        const bool leaksHeaders =
            !request.headers.empty() && !Strings::EqualsIgnoreCase(Origin(target), Origin(request.url));
        return downgrade || leaksHeaders ? std::string() : target;
    }

    bool OnBody(std::string_view data)
    {
        if (!answered)
        {
            return true;
        }
        if (request.onData && response.status < FirstRedirectStatus)
        {
            return request.onData(data);
        }
        if (request.maxBodyBytes > 0 && static_cast<int64_t>(response.body.size() + data.size()) > request.maxBodyBytes)
        {
            Fail(TransferStatus::ReceiveFailure, Format("The answer is longer than {0} bytes", request.maxBodyBytes));
            return false;
        }
        response.body += data;
        return true;
    }

    HttpRequest request;
    const MultiHandle multi = MakeMultiHandle();
    std::atomic<bool> aborted = false;
    double startTime = 0;
    /// Unset while the transfer waits for its turn.
    std::optional<double> lastActivity;
    curl_off_t bytesSent = 0;
    /// The head of the final answer has arrived.
    bool answered = false;
    std::string statusLine;
    std::string redirectUrl;
};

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

HttpTransfer::HttpTransfer(HttpRequest request) : session(std::make_shared<Session>(std::move(request)))
{
    session->thread = std::thread([shared = session] { shared->Run(); });
}

HttpTransfer::~HttpTransfer()
{
    Abort();
    // A transfer may be dropped from one of its own callbacks.
    if (session->thread.get_id() == std::this_thread::get_id())
    {
        session->thread.detach();
    }
    else
    {
        session->thread.join();
    }
}

bool HttpTransfer::IsDone() const
{
    return session->done;
}

float HttpTransfer::Progress() const
{
    return session->progress;
}

void HttpTransfer::Abort()
{
    session->Abort();
}

const HttpResponse& HttpTransfer::Response() const
{
    session->done.wait(false);
    return session->response;
}

namespace Http
{

Routine<HttpResponse> Send(HttpRequest request)
{
    const HttpTransfer transfer(std::move(request));
    do
    {
        co_await NextFrame();
    } while (!transfer.IsDone());
    co_return transfer.Response();
}

HttpResponse SendBlocking(HttpRequest request)
{
    return HttpTransfer(std::move(request)).Response();
}

void SetConnectionLimit(int limit)
{
    connectionLimit = std::max(limit, 1);
}

int ConnectionLimit()
{
    return connectionLimit;
}

std::string EscapeUrl(std::string_view text)
{
    // A length of 0 would make the library look for a terminator.
    return text.empty() ? "" : CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

std::string UnescapeUrl(std::string_view text)
{
    if (text.empty())
    {
        return {};
    }
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
    return {decoded.get(), static_cast<size_t>(length)};
}

} // namespace Http
} // namespace Platform
