#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/time/time_span.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace OrvelEngine
{

/// The services' clock as far as the device can tell. What must agree with a date that a service gave (an end, an
/// expiry) reads this rather than the device's clock, which the player may have set anywhere.
class IServiceClock : public virtual Object
{
public:
    static void Describe(Type<IServiceClock>& type);

    /// Milliseconds since the Unix epoch: the services' last answer and the monotonic time that has passed since,
    /// which no change of the device's clock moves; before any answer, the device's clock.
    virtual std::int64_t NowMs() const = 0;
    /// Takes the services' time that has just come (1 or more) as the clock's and gives it back; for anything less,
    /// which is no answer, gives NowMs.
    virtual std::int64_t Observe(std::int64_t answeredMs) = 0;
    /// The services' clock has answered at least once.
    virtual bool Known() const = 0;
};

/// Main thread only.
class ServiceClock final : public IServiceClock
{
public:
    static void Describe(Type<ServiceClock>& type);

    /// The one that the container holds, or, when it holds none, a new one of the caller's own.
    static std::shared_ptr<IServiceClock> Shared();

    std::int64_t NowMs() const override;
    std::int64_t Observe(std::int64_t answeredMs) override;
    bool Known() const override { return answered.has_value(); }

private:
    struct Answer
    {
        std::int64_t milliseconds;
        /// The monotonic time at which it came.
        TimeSpan at;
    };
    std::optional<Answer> answered;
};

} // namespace OrvelEngine
