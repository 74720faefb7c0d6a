#pragma once

#include "engine/core/disposable.h"
#include "platform/core/callback.h"
#include "platform/net/http.h"
#include "platform/routines/routine.h"

#include <memory>
#include <string>

namespace OrvelEngine::Web
{

/// Performs one HTTP request at a time, and reports each through a callback.
class HttpConnection final : public IDisposable
{
public:
    enum class States
    {
        /// No answer: not yet, or the connection failed.
        None,
        /// Status 400.
        RequestError,
        DataReceived,
        /// Any other status but 200.
        Error,
    };

    /// `readTimeOut` is in seconds.
    HttpConnection(Callback<void(HttpConnection&)> callback, int readTimeOut);

    Routine<> Request(std::string url, std::string method, HttpHeaders headers = {}, std::string body = {});

    States State() const { return state; }
    float Progress() const { return progress; }
    /// The answer's body. Null except during the callback.
    const std::string* Data() const;

    /// Aborts the running request, which then ends as a connection error.
    void Disconnect();
    void Dispose() override;

private:
    Callback<void(HttpConnection&)> callback;
    int readTimeOut;
    /// Owned by the routine, so that stopping the routine aborts it.
    std::weak_ptr<HttpTransfer> request;
    States state = States::None;
    float progress = 0;
    bool disposed = false;
};

} // namespace OrvelEngine::Web
