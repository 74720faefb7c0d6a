#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/completion.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <optional>

namespace OrvelEngine
{

/// The time according to a server, for what must not depend on the device's clock. Every call is a new request.
class ITimeService : public virtual Object
{
public:
    /// In UTC; nothing when it is not available.
    virtual Completion<std::optional<DateTime>> GetDateTime() = 0;
    /// Milliseconds since the Unix epoch; 0 when it is not available.
    virtual Completion<std::int64_t> GetUnixTimestamp() = 0;

    void GetDateTime(Callback<void(std::optional<DateTime>)> dateTimeCallback);
    void GetUnixTimestamp(Callback<void(std::int64_t)> timestampCallback);
};

/// Asks the address in the setting `UrlSetting`; with none set, the time is not available.
/// A request runs on when the service is gone, so the service can be a temporary.
class TimeService final : public ITimeService
{
public:
    static constexpr const char* UrlSetting = "TimeServiceUrl";

    using ITimeService::GetDateTime;
    using ITimeService::GetUnixTimestamp;
    Completion<std::optional<DateTime>> GetDateTime() override;
    Completion<std::int64_t> GetUnixTimestamp() override;
};

} // namespace OrvelEngine
