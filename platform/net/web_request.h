#pragma once

#include "platform/net/http.h"
#include "platform/routines/routine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

/// Takes the body of a WebRequest block by block, on the main thread. Each block is copied into the receive buffer
/// that the handler was made with, so no block is longer than that buffer.
class DownloadHandlerScript
{
public:
    explicit DownloadHandlerScript(std::vector<std::uint8_t> receiveBuffer);
    virtual ~DownloadHandlerScript() = default;
    DownloadHandlerScript(const DownloadHandlerScript&) = delete;
    DownloadHandlerScript& operator=(const DownloadHandlerScript&) = delete;

    /// The length the server declared, before the first block; not called when it declared none.
    virtual void ReceiveContentLength(std::int64_t /*contentLength*/) {}
    /// `length` bytes of the receive buffer are valid. False stops the transfer.
    virtual bool ReceiveData(const std::uint8_t* data, int length);
    /// After the last block of an answer that arrived whole.
    virtual void CompleteContent() {}
    virtual float GetProgress() const { return 0; }
    virtual std::optional<std::vector<std::uint8_t>> GetData() const { return std::nullopt; }
    virtual std::optional<std::string> GetText() const { return std::nullopt; }

    std::vector<std::uint8_t>& ReceiveBuffer() { return receiveBuffer; }

private:
    std::vector<std::uint8_t> receiveBuffer;
};

/// A GET request stepped by frames: the transfer runs on a thread of the HTTP client, and the body reaches the
/// handler on the main thread while the request's routine waits for the end. Disposing the request (or dropping it)
/// aborts the transfer; the handler is disposed with it only when asked.
class WebRequest
{
public:
    static std::unique_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const;
    void SetDownloadHandler(std::shared_ptr<DownloadHandlerScript> handler, bool disposeHandlerOnDispose);
    std::shared_ptr<DownloadHandlerScript> Handler() const;
    /// Bypasses any proxy of the system.
    void SetBypassProxy(bool value);

    /// Begins the transfer and steps it until it ends; await it, or hold it until IsDone.
    Routine<> SendWebRequest();
    bool IsDone() const;
    /// No complete answer arrived, or the handler stopped the transfer.
    bool IsConnectionError() const;
    /// Empty unless the transfer failed.
    const std::string& Error() const;
    /// The HTTP status; 0 when no answer came.
    std::int64_t ResponseCode() const;
    float DownloadProgress() const;
    /// The bytes handed to the handler so far.
    std::uint64_t DownloadedBytes() const;
    void Abort();
    /// Aborts, and drops the handler if it was handed over for disposal.
    void Dispose();

private:
    explicit WebRequest(std::string url);
    class Pipe;
    static Routine<> Step(std::shared_ptr<Pipe> pipe);

    /// Shared with the request's routine and the transfer's thread, so that neither outlives what it uses.
    std::shared_ptr<Pipe> pipe;
};

} // namespace Platform
