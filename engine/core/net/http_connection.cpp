/*
 * Runs a transfer inside a routine, copies its progress once a frame, then maps the response to a
 * state and calls back. The routine's frame owns the transfer and the connection only watches it,
 * so once the routine is gone there is no body to read and nothing to abort.
 */
#include "engine/core/net/http_connection.h"

#include "engine/core/logger.h"
#include "platform/objects/waits.h"

namespace OrvelEngine::Web
{
namespace
{

HttpConnection::States StateOf(const HttpResponse& response)
{
    using States = HttpConnection::States;
    switch (response.status)
    {
    case 0:
        return response.IsConnectionError() ? States::None : States::DataReceived;
    case 200:
        return response.Succeeded() ? States::DataReceived : States::Error;
    case 400:
        return States::RequestError;
    default:
        return States::Error;
    }
}

} // namespace

HttpConnection::HttpConnection(Callback<void(HttpConnection&)> callback, int readTimeOut)
    : callback(std::move(callback)), readTimeOut(readTimeOut)
{
}

Routine<> HttpConnection::Request(std::string url, std::string method, HttpHeaders headers, std::string body)
{
    state = States::None;
    progress = 0;

    HttpRequest parameters;
    parameters.url = std::move(url);
    parameters.method = std::move(method);
    parameters.headers = std::move(headers);
    parameters.body = std::move(body);
    parameters.timeout = readTimeOut;
    const auto transfer = std::make_shared<HttpTransfer>(std::move(parameters));
    request = transfer;
    while (!transfer->IsDone())
    {
        progress = transfer->Progress();
        co_await NextFrame();
    }

    const HttpResponse& response = transfer->Response();
    // The loop's last copy was taken before the final wait, so the value is read once more.
    progress = transfer->Progress();
    state = StateOf(response);
    // Disposing aborts the transfer, which is expected then and is not logged as an error.
    if (response.IsConnectionError() && !disposed)
    {
        EngineLog.ErrorFormat("##### HttpConnection Error: {0}", response.error);
    }
    callback(*this);
}

const std::string* HttpConnection::Data() const
{
    const auto transfer = request.lock();
    // The pointer leads into the transfer and outlives this local reference only because the
    // routine still holds its own.
    return transfer && transfer->IsDone() ? &transfer->Response().body : nullptr;
}

void HttpConnection::Disconnect()
{
    if (const auto transfer = request.lock())
    {
        transfer->Abort();
    }
}

void HttpConnection::Dispose()
{
    // The flag is set before the abort, so the routine already sees it when it resumes.
    if (std::exchange(disposed, true))
    {
        EngineLog.Error("HttpConnection already disposed.");
        return;
    }
    Disconnect();
    callback = nullptr;
}

} // namespace OrvelEngine::Web
