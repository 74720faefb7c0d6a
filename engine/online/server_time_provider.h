#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/routines/routine.h"
#include "platform/time/date_time.h"

#include <optional>
#include <string>

namespace OrvelEngine::CloudStorage
{

class IServerTimeProvider : public virtual Object
{
public:
    virtual Routine<> GetTime() = 0;
    /// UTC; none until a request has succeeded, and after one has failed.
    virtual const std::optional<DateTime>& ServerTime() const = 0;
};

/// Asks an endpoint that answers Unix milliseconds for the time.
class ServerTimeProvider final : public IServerTimeProvider
{
public:
    static void Describe(Type<ServerTimeProvider>& type);

    /// Without an address the run's services' "/time" serves.
    explicit ServerTimeProvider(std::string requestUri = {});

    Routine<> GetTime() override;
    const std::optional<DateTime>& ServerTime() const override { return serverTime; }

private:
    std::string requestUri;
    std::optional<DateTime> serverTime;
};

} // namespace OrvelEngine::CloudStorage
