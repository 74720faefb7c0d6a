#pragma once

#include "engine/updater/download/chunked_memory_stream.h"
#include "platform/net/web_request.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::UpdateSystem
{

class Md5Digest;

/// The body handler of a frame-stepped web request: it writes the blocks to a file or into chunked memory, feeds an
/// MD5 digest on the way, checks it at the end, and records the first failure in its state, which stops the transfer.
class DownloadHandlerUniversal final : public Platform::DownloadHandlerScript
{
public:
    enum class DownloadHandlerState
    {
        NoError = 0,
        /// Never set here.
        FailedToCreateMemBuf = 1,
        FailedToCreateFile = 2,
        /// A block came empty, or could not be written.
        FailedToReceiveData = 3,
        FailedMd5 = 4,
    };

    static constexpr std::size_t FileBufferSize = 262144;

    /// `md5` empty for no check; `downloadedFilePathName` empty for a download into memory. The action is told the
    /// declared length once, on the second block.
    DownloadHandlerUniversal(std::vector<std::uint8_t> buffer, std::string md5, std::string downloadedFilePathName,
                             std::function<void(std::int32_t)> contentLengthReceivedAction);
    /// Not supported: the handler needs its receive buffer; use the four-argument form.
    explicit DownloadHandlerUniversal(const std::string& downloadPathName);
    ~DownloadHandlerUniversal() override;

    std::optional<std::vector<std::uint8_t>> GetData() const override { return data; }
    std::optional<std::string> GetText() const override;
    bool ReceiveData(const std::uint8_t* receivedBytes, int dataLength) override;
    void ReceiveContentLength(std::int64_t contentLength) override;
    void CompleteContent() override;
    float GetProgress() const override;

    DownloadHandlerState State() const { return state; }
    /// Releases the streams and the digest. May be called twice.
    void Dispose();

private:
    void CloseStreams();

    std::FILE* fileStream = nullptr;
    std::unique_ptr<char[]> fileBuffer;
    std::unique_ptr<ChunkedMemoryStream> memoryStream;
    std::optional<std::vector<std::uint8_t>> data;
    std::int32_t contentLength = 0;
    std::int64_t written = 0;
    std::string md5ref;
    std::unique_ptr<Md5Digest> md5;
    bool firstReceiveData = true;
    std::function<void(std::int32_t)> contentLengthReceivedAction;
    DownloadHandlerState state = DownloadHandlerState::NoError;
};

} // namespace OrvelEngine::UpdateSystem
