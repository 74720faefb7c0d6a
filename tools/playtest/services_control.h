#pragma once

#include "tools/services/local_services.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tools
{

/// What a playtest script may do to the local services: a copy that the playtest runs itself, or one in a process of
/// its own, reached through its control route, so that the playtest's process holds the game alone.
class ServicesControl
{
public:
    virtual ~ServicesControl() = default;

    virtual std::string BaseUrl() const = 0;
    /// Arms or applies a switch in the text form of docs/services.md. False, with the reason, for one it cannot read.
    virtual bool Arm(const std::string& spec, std::string& error) = 0;
    virtual void Clear() = 0;
    virtual void MoveClock(std::chrono::milliseconds by) = 0;
    virtual void SetContentSigning(const Services::ContentSigning& signing) = 0;
    /// Unix milliseconds on the service clock.
    virtual std::int64_t NowMs() = 0;
    virtual std::filesystem::path StoreFolder() = 0;
    /// The content tree served, or none.
    virtual std::optional<std::filesystem::path> Published() = 0;
    /// The remote error log's records, oldest first: {"time", "uid", "msg", "v"}.
    virtual nlohmann::json ErrorRecords() = 0;
    /// The recent requests, oldest first: {"time", "method", "target", "status", "fault", ...}.
    virtual nlohmann::json Journal() = 0;
};

/// The copy that runs in this process, serving `published` when it is not empty.
std::unique_ptr<ServicesControl> ControlOf(Services::LocalServices& services, std::filesystem::path published);

/// The services whose client file this is. Null, with the reason, when the file does not describe a copy that
/// answers.
std::unique_ptr<ServicesControl> ControlByClientFile(const std::filesystem::path& clientFile, std::string& error);

} // namespace Tools
