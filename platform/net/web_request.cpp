/*
 * Runs a GET request whose body crosses from the transfer's thread to the main thread through a
 * shared, bounded queue. The transfer's callbacks append blocks to the pipe, and the request's
 * routine empties it once a frame into the handler. When the queue is full the transfer's thread
 * waits, so a slow main thread slows the download instead of filling the memory. The final status
 * and error are set only after the last blocks have been delivered.
 */
#include "platform/net/web_request.h"

#include "platform/objects/waits.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Platform
{
namespace
{

/// The most bytes that wait for the main thread; the transfer waits while this much is queued.
constexpr size_t MostQueued = 4 * 1024 * 1024;

} // namespace

DownloadHandlerScript::DownloadHandlerScript(std::vector<std::uint8_t> receiveBuffer)
    : receiveBuffer(std::move(receiveBuffer))
{
    // The buffer must hold at least one byte: with none, the copying loop in Deliver would take 0
    // bytes a turn and never end.
    if (this->receiveBuffer.empty())
    {
        this->receiveBuffer.resize(16 * 1024);
    }
}

bool DownloadHandlerScript::ReceiveData(const std::uint8_t* /*data*/, int /*length*/)
{
    return true;
}

// The state both threads share. The mutex guards the queue, its byte count, the stop flag and what
// the headers told; the fields above it are used without the lock, so the transfer's callbacks
// must not touch them.
class WebRequest::Pipe
{
public:
    std::string url;
    std::shared_ptr<DownloadHandlerScript> handler;
    bool disposeHandler = false;
    bool bypassProxy = false;
    std::unique_ptr<HttpTransfer> transfer;
    bool started = false;
    bool done = false;
    bool connectionError = false;
    std::string error;
    std::int64_t responseCode = 0;
    std::uint64_t downloadedBytes = 0;
    bool handlerStopped = false;

    // Filled by the transfer's thread.
    std::mutex mutex;
    std::condition_variable drained;
    std::deque<std::string> blocks;
    // The sum of the sizes in `blocks`; both change under the same lock.
    size_t queued = 0;
    bool stop = false;
    std::int64_t declaredLength = -1;
    bool headersSeen = false;

    bool OnHeaders(const HttpResponse& response)
    {
        const std::lock_guard lock(mutex);
        declaredLength = response.declaredLength;
        headersSeen = true;
        return !stop;
    }

    bool OnData(std::string_view data)
    {
        std::unique_lock lock(mutex);
        // The limit is checked before the block is added, so the queue may pass it by one block.
        // Testing `stop` as well lets a waiting thread leave when nobody drains the queue any
        // more.
        drained.wait(lock, [this] { return stop || queued < MostQueued; });
        if (stop)
        {
            return false;
        }
        blocks.emplace_back(data);
        queued += data.size();
        return true;
    }

    void Stop()
    {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        // Wakes a transfer thread that waits in OnData, which then sees `stop` and cancels.
        drained.notify_all();
        if (transfer)
        {
            transfer->Abort();
        }
    }

    /// Hands what has come to the handler, on the main thread.
    void Deliver(bool& lengthTold)
    {
        std::deque<std::string> taken;
        std::int64_t length = -1;
        bool headers = false;
        {
            const std::lock_guard lock(mutex);
            // Takes the whole queue in one swap, so the handler runs without the lock and the
            // transfer can go on queueing meanwhile.
            taken.swap(blocks);
            queued = 0;
            length = declaredLength;
            headers = headersSeen;
        }
        drained.notify_all();
        // The queue is emptied even with no handler, so the body is discarded and the transfer
        // never stalls on a full queue.
        if (!handler || handlerStopped)
        {
            return;
        }
        if (headers && !lengthTold)
        {
            // Set even when no length was declared, as the headers come only once.
            lengthTold = true;
            if (length >= 0)
            {
                handler->ReceiveContentLength(length);
            }
        }
        std::vector<std::uint8_t>& buffer = handler->ReceiveBuffer();
        for (const std::string& block : taken)
        {
            for (size_t at = 0; at < block.size() && !handlerStopped;)
            {
                // With a buffer of 16384 bytes, a block of 40000 reaches the handler as 16384,
                // 16384 and 7232.
                const size_t count = std::min(buffer.size(), block.size() - at);
                std::copy_n(block.data() + at, count, buffer.data());
                at += count;
                // Counted before the handler answers, so a piece it refuses is included.
                downloadedBytes += count;
                if (!handler->ReceiveData(buffer.data(), static_cast<int>(count)))
                {
                    handlerStopped = true;
                    Stop();
                }
            }
        }
    }
};

WebRequest::WebRequest(std::string url) : pipe(std::make_shared<Pipe>())
{
    pipe->url = std::move(url);
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::~WebRequest()
{
    Dispose();
}

const std::string& WebRequest::Url() const
{
    return pipe->url;
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandlerScript> handler, bool disposeHandlerOnDispose)
{
    pipe->handler = std::move(handler);
    pipe->disposeHandler = disposeHandlerOnDispose;
}

std::shared_ptr<DownloadHandlerScript> WebRequest::Handler() const
{
    return pipe->handler;
}

void WebRequest::SetBypassProxy(bool value)
{
    pipe->bypassProxy = value;
}

bool WebRequest::IsDone() const
{
    return pipe->done;
}

bool WebRequest::IsConnectionError() const
{
    return pipe->connectionError;
}

const std::string& WebRequest::Error() const
{
    return pipe->error;
}

std::int64_t WebRequest::ResponseCode() const
{
    return pipe->responseCode;
}

std::uint64_t WebRequest::DownloadedBytes() const
{
    return pipe->downloadedBytes;
}

float WebRequest::DownloadProgress() const
{
    if (pipe->done)
    {
        return 1;
    }
    std::int64_t length = -1;
    {
        const std::lock_guard lock(pipe->mutex);
        length = pipe->declaredLength;
    }
    // An unknown or zero length gives 0 until the request is done; 250 of 1000 bytes give 0.25.
    return length > 0 ? std::min(1.0F, static_cast<float>(pipe->downloadedBytes) / static_cast<float>(length)) : 0;
}

Routine<> WebRequest::SendWebRequest()
{
    if (pipe->started)
    {
        throw std::logic_error("A web request is sent once");
    }
    pipe->started = true;
    return Step(pipe);
}

// Static and given its own reference to the pipe, so the routine can go on after the WebRequest is
// destroyed.
Routine<> WebRequest::Step(std::shared_ptr<Pipe> pipe)
{
    HttpRequest request{.url = pipe->url};
    request.bypassProxy = pipe->bypassProxy;
    // The transfer's thread holds the pipe only weakly: once the request is dropped, its blocks go nowhere.
    const std::weak_ptr<Pipe> weak = pipe;
    request.onHeaders = [weak](const HttpResponse& response) {
        const auto held = weak.lock();
        return held && held->OnHeaders(response);
    };
    request.onData = [weak](std::string_view data) {
        const auto held = weak.lock();
        return held && held->OnData(data);
    };
    pipe->transfer = std::make_unique<HttpTransfer>(std::move(request));
    bool lengthTold = false;
    while (true)
    {
        // Must be read before Deliver: blocks queued between the two calls are then picked up in
        // the next round, whereas asking afterwards could end the loop with data still queued.
        const bool finished = pipe->transfer->IsDone();
        pipe->Deliver(lengthTold);
        if (finished)
        {
            break;
        }
        co_await NextFrame();
    }
    const HttpResponse& response = pipe->transfer->Response();
    pipe->responseCode = response.status;
    // Comes first because the handler may refuse the last block of a transfer that itself
    // succeeded; that still counts as a failure, and CompleteContent is not called.
    if (pipe->handlerStopped)
    {
        pipe->connectionError = true;
        pipe->error = "The download handler stopped the transfer";
    }
    else if (!response.Succeeded() && !response.IsProtocolError())
    {
        pipe->connectionError = true;
        pipe->error = response.error;
    }
    else
    {
        // A status such as 404 lands here: the error holds the status line, but it is no
        // connection error and the handler is not told of completion.
        pipe->error = response.error;
        if (response.Succeeded() && pipe->handler)
        {
            pipe->handler->CompleteContent();
        }
    }
    // Set last, so whoever sees IsDone finds the code and error final.
    pipe->done = true;
}

void WebRequest::Abort()
{
    pipe->Stop();
}

void WebRequest::Dispose()
{
    pipe->Stop();
    if (pipe->disposeHandler)
    {
        // Drops only the pipe's reference; a handler that others hold lives on.
        pipe->handler.reset();
    }
}

} // namespace Platform
