#include "engine/updater/download/download_result.h"

#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <cerrno>
#include <system_error>

namespace OrvelEngine::UpdateSystem
{

DownloadInfo::DownloadInfo(std::string url, std::optional<std::string> downloadLocation, std::int64_t expectedSize,
                           std::string expectedMd5)
    : url(std::move(url)), downloadLocation(std::move(downloadLocation)), expectedSize(expectedSize),
      expectedMd5(std::move(expectedMd5))
{
}

DownloadResult::DownloadResult(std::shared_ptr<const IDownloadInfo> downloadInfo, std::int64_t downloadedSize,
                               std::optional<DownloadData> data, std::optional<std::string> md5,
                               std::shared_ptr<const std::exception> exception, std::vector<std::string> errorMessages,
                               int lastStatusCode, DownloaderState state)
    : downloadInfo(std::move(downloadInfo)), downloadedSize(downloadedSize), data(std::move(data)), md5(std::move(md5)),
      exception(std::move(exception)), errorMessages(std::move(errorMessages)), lastStatusCode(lastStatusCode),
      state(state)
{
}

std::optional<std::string> DownloadResult::Text() const
{
    if (!data)
    {
        return std::nullopt;
    }
    std::string text;
    text.reserve(data->size());
    for (const std::uint8_t byte : *data)
    {
        text += byte < 0x80 ? static_cast<char>(byte) : '?';
    }
    return text;
}

WrongSizeException::WrongSizeException(std::int64_t size, std::int64_t expectedSize)
    : std::runtime_error(Format("Received size {0} is different from expected size {1}!", size, expectedSize))
{
}

WrongMd5Exception::WrongMd5Exception(const std::string& md5, const std::string& expectedMd5)
    : std::runtime_error("Calculated MD5: " + md5 + " is different from expected MD5: " + expectedMd5 + "!")
{
}

TransferException::TransferException(Platform::TransferStatus status, int httpStatus, const std::string& message)
    : std::runtime_error(message), status(status), httpStatus(httpStatus)
{
}

UrlFormatException::UrlFormatException(const std::string& url)
    : std::runtime_error("Invalid URI: '" + WithoutQuery(url) + "'")
{
}

std::string WithoutQuery(const std::string& url)
{
    return url.substr(0, url.find('?'));
}

bool IsDiskFullError(const std::exception& error)
{
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    return system && (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT);
}

} // namespace OrvelEngine::UpdateSystem
