#pragma once

#include "engine/core/vocabulary.h"
#include "platform/net/http.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// What one download asks for, how it ended, and the errors that can end it.
namespace OrvelEngine::UpdateSystem
{

enum class DownloaderState : std::int64_t
{
    /// Never started.
    None = 0,
    /// The request is being built or waits for the answer's headers.
    Prepare = 1,
    /// The answer arrived and its body is being read.
    Downloading = 2,
    Failed = 3,
    /// Ended by Abort or by a cancelled request.
    Aborted = 4,
    /// All bytes are present and, where asked, size and MD5 match.
    Completed = 5,
};

class IDownloadInfo
{
public:
    virtual ~IDownloadInfo() = default;

    /// What to fetch: a full address for the plain downloader, a path for the safe downloader's URL provider.
    virtual const std::string& Url() const = 0;
    /// The target file; none for a download into memory.
    virtual const std::optional<std::string>& DownloadLocation() const = 0;
    /// The whole size in bytes; negative when none is given.
    virtual std::int64_t ExpectedSize() const = 0;
    /// 32 hexadecimal digits, compared without regard to case; empty for no check.
    virtual const std::string& ExpectedMd5() const = 0;
};

class DownloadInfo : public virtual IDownloadInfo
{
public:
    DownloadInfo(std::string url, std::optional<std::string> downloadLocation, std::int64_t expectedSize,
                 std::string expectedMd5);

    const std::string& Url() const override { return url; }
    const std::optional<std::string>& DownloadLocation() const override { return downloadLocation; }
    std::int64_t ExpectedSize() const override { return expectedSize; }
    const std::string& ExpectedMd5() const override { return expectedMd5; }

private:
    std::string url;
    std::optional<std::string> downloadLocation;
    std::int64_t expectedSize;
    std::string expectedMd5;
};

/// The content of a memory download.
using DownloadData = std::vector<std::uint8_t>;

class IDownloadResult
{
public:
    virtual ~IDownloadResult() = default;

    virtual const std::shared_ptr<const IDownloadInfo>& DownloadInfo() const = 0;
    /// The downloader's TotalBytes when the result was made: 0 when no answer came, -1 when the answer declared no
    /// length and no copy began.
    virtual std::int64_t DownloadedSize() const = 0;
    /// Lower-case hexadecimal; none when no digest was finished.
    virtual const std::optional<std::string>& Md5() const = 0;
    /// Only for a memory download that ended Completed.
    virtual const std::optional<DownloadData>& Data() const = 0;
    /// Data read as 7-bit ASCII, a byte above 127 becoming "?"; none without data.
    virtual std::optional<std::string> Text() const = 0;
    virtual const std::shared_ptr<const std::exception>& Exception() const = 0;
    virtual const std::vector<std::string>& ErrorMessages() const = 0;
    /// The last HTTP status seen; 200 when a transfer error was left out of the messages.
    virtual int LastStatusCode() const = 0;
    virtual DownloaderState State() const = 0;
};

class DownloadResult final : public IDownloadResult
{
public:
    DownloadResult(std::shared_ptr<const IDownloadInfo> downloadInfo, std::int64_t downloadedSize,
                   std::optional<DownloadData> data, std::optional<std::string> md5,
                   std::shared_ptr<const std::exception> exception, std::vector<std::string> errorMessages,
                   int lastStatusCode, DownloaderState state);

    const std::shared_ptr<const IDownloadInfo>& DownloadInfo() const override { return downloadInfo; }
    std::int64_t DownloadedSize() const override { return downloadedSize; }
    const std::optional<std::string>& Md5() const override { return md5; }
    const std::optional<DownloadData>& Data() const override { return data; }
    std::optional<std::string> Text() const override;
    const std::shared_ptr<const std::exception>& Exception() const override { return exception; }
    const std::vector<std::string>& ErrorMessages() const override { return errorMessages; }
    int LastStatusCode() const override { return lastStatusCode; }
    DownloaderState State() const override { return state; }

private:
    std::shared_ptr<const IDownloadInfo> downloadInfo;
    std::int64_t downloadedSize;
    std::optional<DownloadData> data;
    std::optional<std::string> md5;
    std::shared_ptr<const std::exception> exception;
    std::vector<std::string> errorMessages;
    int lastStatusCode;
    DownloaderState state;
};

/// The size of what arrived, or of a file already held, is not the one expected.
class WrongSizeException final : public std::runtime_error
{
public:
    WrongSizeException(std::int64_t size, std::int64_t expectedSize);
};

/// The content's digest is not the one expected.
class WrongMd5Exception final : public std::runtime_error
{
public:
    WrongMd5Exception(const std::string& md5, const std::string& expectedMd5);
};

/// The HTTP client ended the request: a network failure, a time-out, a cancelled request or an HTTP error status.
class TransferException final : public std::runtime_error
{
public:
    TransferException(Platform::TransferStatus status, int httpStatus, const std::string& message);

    Platform::TransferStatus Status() const { return status; }
    /// 0 when no answer came.
    int HttpStatus() const { return httpStatus; }

private:
    Platform::TransferStatus status;
    int httpStatus;
};

/// An address that cannot be requested: no http or https scheme, no host, or a line break in it.
class UrlFormatException final : public std::runtime_error
{
public:
    explicit UrlFormatException(const std::string& url);
};

/// Whether the error is a file system's report that the storage is full (or the user's quota spent).
bool IsDiskFullError(const std::exception& error);

/// The address as a log line may show it: a signed one carries its policy and signature in the query, which no log
/// line may hold.
std::string WithoutQuery(const std::string& url);

} // namespace OrvelEngine::UpdateSystem
