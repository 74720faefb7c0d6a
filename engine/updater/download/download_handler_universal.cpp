#include "engine/updater/download/download_handler_universal.h"

#include "engine/core/logger.h"
#include "engine/updater/download/md5_digest.h"
#include "platform/os/write_steps.h"
#include "platform/text/strings.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace OrvelEngine::UpdateSystem
{

DownloadHandlerUniversal::DownloadHandlerUniversal(std::vector<std::uint8_t> buffer, std::string md5,
                                                   std::string downloadedFilePathName,
                                                   std::function<void(std::int32_t)> contentLengthReceivedAction)
    : DownloadHandlerScript(std::move(buffer)), md5ref(std::move(md5))
{
    if (!md5ref.empty())
    {
        this->md5 = std::make_unique<Md5Digest>();
    }
    if (!downloadedFilePathName.empty())
    {
        fileStream = [&] {
            const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Truncate, downloadedFilePathName);
            return std::fopen(downloadedFilePathName.c_str(), "wb");
        }();
        if (!fileStream)
        {
            state = DownloadHandlerState::FailedToCreateFile;
            EngineLog.Error("Cannot create '" + downloadedFilePathName + "': " + std::strerror(errno));
            return;
        }
        fileBuffer = std::make_unique<char[]>(FileBufferSize);
        std::setvbuf(fileStream, fileBuffer.get(), _IOFBF, FileBufferSize);
    }
    else
    {
        memoryStream = std::make_unique<ChunkedMemoryStream>();
    }
    this->contentLengthReceivedAction = std::move(contentLengthReceivedAction);
}

DownloadHandlerUniversal::DownloadHandlerUniversal(const std::string& /*downloadPathName*/) : DownloadHandlerScript({})
{
    throw std::logic_error("Not implemented: use DownloadHandlerUniversal(buffer, md5, downloadedFilePathName, "
                           "contentLengthReceivedAction)");
}

DownloadHandlerUniversal::~DownloadHandlerUniversal()
{
    Dispose();
}

std::optional<std::string> DownloadHandlerUniversal::GetText() const
{
    if (!data || data->empty())
    {
        return std::nullopt;
    }
    std::string text;
    for (const std::uint8_t byte : *data)
    {
        text += byte < 0x80 ? static_cast<char>(byte) : '?';
    }
    return text;
}

void DownloadHandlerUniversal::ReceiveContentLength(std::int64_t length)
{
    contentLength = static_cast<std::int32_t>(length);
}

bool DownloadHandlerUniversal::ReceiveData(const std::uint8_t* receivedBytes, int dataLength)
{
    if (state != DownloadHandlerState::NoError)
    {
        CloseStreams();
        return false;
    }
    if (!receivedBytes || dataLength <= 0)
    {
        state = DownloadHandlerState::FailedToReceiveData;
        CloseStreams();
        return false;
    }
    if (contentLengthReceivedAction)
    {
        if (firstReceiveData)
        {
            if (md5)
            {
                md5->Reset();
            }
            firstReceiveData = false;
        }
        else
        {
            const auto action = std::exchange(contentLengthReceivedAction, nullptr);
            action(contentLength);
        }
    }
    if (md5)
    {
        md5->Add(receivedBytes, static_cast<size_t>(dataLength));
    }
    try
    {
        if (fileStream)
        {
            const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Write, "download");
            if (std::fwrite(receivedBytes, 1, static_cast<size_t>(dataLength), fileStream) !=
                static_cast<size_t>(dataLength))
            {
                throw std::runtime_error(std::string("Cannot write the download: ") + std::strerror(errno));
            }
        }
        else if (memoryStream)
        {
            memoryStream->Write(std::span(receivedBytes, static_cast<size_t>(dataLength)));
        }
        written += dataLength;
    }
    catch (const std::exception& error)
    {
        EngineLog.Error(error);
        state = DownloadHandlerState::FailedToReceiveData;
        CloseStreams();
        return false;
    }
    return true;
}

void DownloadHandlerUniversal::CompleteContent()
{
    // A full disk may show only when the last buffered bytes go out.
    if (fileStream && std::fflush(fileStream) != 0 && state == DownloadHandlerState::NoError)
    {
        EngineLog.Error(std::string("Cannot write the download: ") + std::strerror(errno));
        state = DownloadHandlerState::FailedToReceiveData;
    }
    if (md5)
    {
        if (!Strings::EqualsIgnoreCase(md5->Finish(), md5ref))
        {
            state = DownloadHandlerState::FailedMd5;
        }
    }
    if (memoryStream)
    {
        data = memoryStream->ToArray();
    }
    CloseStreams();
}

float DownloadHandlerUniversal::GetProgress() const
{
    if (contentLength < 1 || (!fileStream && !memoryStream))
    {
        return 0;
    }
    return static_cast<float>(written) / static_cast<float>(contentLength);
}

void DownloadHandlerUniversal::CloseStreams()
{
    if (fileStream)
    {
        std::fclose(fileStream);
        fileStream = nullptr;
    }
    memoryStream.reset();
}

void DownloadHandlerUniversal::Dispose()
{
    CloseStreams();
    md5.reset();
}

} // namespace OrvelEngine::UpdateSystem
