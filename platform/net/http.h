#pragma once

#include "platform/routines/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// How a transfer ended.
enum class TransferStatus
{
    Success,
    /// The server answered with a status of 400 or more.
    ProtocolError,
    NameResolutionFailure,
    ConnectFailure,
    SecureChannelFailure,
    SendFailure,
    ReceiveFailure,
    Timeout,
    RequestCanceled,
    /// A malformed address, method or header, or a scheme other than http and https.
    InvalidRequest,
    /// The body could not be decoded.
    DataProcessingError,
    UnknownError,
};

namespace HttpDetail
{

/// The status of a transfer that ended with this failure code of the transfer library. Every failure of the secure
/// channel, of a certificate, a key or a cipher is a SecureChannelFailure.
TransferStatus ToTransferStatus(int libraryCode);

} // namespace HttpDetail

struct HttpResponse
{
    TransferStatus transfer = TransferStatus::Success;
    /// The HTTP status; 0 when no answer arrived.
    int status = 0;
    /// Those of the last answer, after redirects.
    HttpHeaders headers;
    /// The length the server declared; -1 when it declared none or compressed the body.
    int64_t declaredLength = -1;
    /// Decoded; empty when the request streamed it.
    std::string body;
    /// Empty on success. For a protocol error it is the status line.
    std::string error;
    /// The transfer failed as the answer was longer than the request's `maxBodyBytes`, or said it would be.
    bool tooLong = false;

    bool Succeeded() const { return transfer == TransferStatus::Success; }
    bool IsProtocolError() const { return transfer == TransferStatus::ProtocolError; }
    /// No complete HTTP answer arrived.
    bool IsConnectionError() const;
    /// The name's case does not matter.
    std::optional<std::string> Header(std::string_view name) const;
};

struct HttpRequest
{
    static constexpr int64_t DefaultMaxBodyBytes = 64 * 1024 * 1024;

    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    /// Sent after `headers`, and shared with other requests, so that a caller who sends the same ones again and again
    /// hands them over without copying them. Never changed once shared.
    std::shared_ptr<const HttpHeaders> sharedHeaders;
    std::string body;

    /// Asks for the bytes from `rangeStart` to `rangeEnd` inclusive, or to the end.
    std::optional<int64_t> rangeStart;
    std::optional<int64_t> rangeEnd;

    /// Limits in seconds of hardware time; 0 means none. The first covers the whole transfer, the second
    /// the wait for the answer's headers, the third any stretch in which no byte moves.
    double timeout = 0;
    double responseTimeout = 0;
    double stallTimeout = 60;
    /// The most bytes that HttpResponse::body may hold, so that a hostile or broken server cannot fill the memory;
    /// a longer answer fails as ReceiveFailure. 0 means none. A body streamed to `onData` is not counted.
    int64_t maxBodyBytes = DefaultMaxBodyBytes;

    /// Redirects are followed only for a request with no headers, its own or shared, and no body that goes on with it,
    /// or within the same origin, so that credentials never reach another server.
    bool followRedirects = true;
    /// Goes straight to the server, whatever proxy the system names.
    bool bypassProxy = false;

    /// For streaming. All three run on the transfer's thread, and the first two return false to cancel.
    /// The head of the final answer, before any data.
    std::function<bool(const HttpResponse&)> onHeaders;
    /// Takes the decoded body of a successful answer piece by piece, instead of HttpResponse::body.
    std::function<bool(std::string_view)> onData;
    /// Runs exactly once, however the transfer ends, before it counts as done.
    std::function<void(const HttpResponse&)> onFinished;
};

/// One request in flight on a thread of its own, one of the client's transfer threads that no other transfer holds.
/// The threads stay for the next transfers, so that starting one takes no thread, handle or memory from the caller's
/// thread; each transfer still has a connection of its own. Destroying it aborts the request and waits for its end,
/// unless that is done from one of its own callbacks.
class HttpTransfer
{
public:
    explicit HttpTransfer(HttpRequest request);
    /// Sends a copy of `request`, made at once into the room that the transfer thread kept from the transfers before:
    /// a caller who keeps its request and fills it anew for each send takes nothing from the heap for it.
    static HttpTransfer Copying(const HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(HttpTransfer&& other) noexcept;
    HttpTransfer& operator=(HttpTransfer&&) = delete;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool IsDone() const;
    /// From 0 to 1; stays 0 until done when the length is unknown.
    float Progress() const;
    /// Returns at once; the transfer then ends as RequestCanceled. Usable from any thread.
    void Abort();
    /// Blocks until the transfer is done, so on the main thread ask IsDone first.
    const HttpResponse& Response() const;
    /// The same, moved out; once only.
    HttpResponse TakeResponse();

    /// A transfer thread with what it keeps from one transfer to the next.
    class Worker;

private:
    explicit HttpTransfer(Worker& worker) : worker(&worker) {}

    Worker* worker;
};

/// The one HTTP client: http and https only, certificates checked, gzip and deflate decoded.
namespace Http
{

/// `co_await Http::Send(request)`. Stopping the routine aborts the request.
Routine<HttpResponse> Send(HttpRequest request);
/// The same with a copy of `request`, made before it returns; see HttpTransfer::Copying.
Routine<HttpResponse> SendCopy(const HttpRequest& request);
/// For worker threads.
HttpResponse SendBlocking(HttpRequest request);

/// How many transfers may run at once in the process; further ones wait their turn.
void SetConnectionLimit(int limit);
int ConnectionLimit();

} // namespace Http
} // namespace Platform
