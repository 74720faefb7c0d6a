/*
 * Keeps the services' time by pairing the last answer given to Observe with the monotonic time at
 * which it came. NowMs works out the present from that pair and falls back to the device's clock
 * while there is none.
 */
#include "engine/core/time/service_clock.h"

#include "engine/core/container.h"
#include "platform/math/scalar.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void IServiceClock::Describe(Type<IServiceClock>& type)
{
    type.Property("NowMs", &IServiceClock::NowMs).Property("Known", &IServiceClock::Known);
}

void ServiceClock::Describe(Type<ServiceClock>& type)
{
    type.Base<IServiceClock>();
}

std::shared_ptr<IServiceClock> ServiceClock::Shared()
{
    if (auto* registered = Container::TryGet<IServiceClock>())
    {
        return SharedFrom(registered);
    }
    // This clock starts without an answer and learns only from its own Observe.
    return std::make_shared<ServiceClock>();
}

std::int64_t ServiceClock::NowMs() const
{
    if (!answered)
    {
        return Platform::Clock::UtcNow().ToUnixMilliseconds();
    }
    // An answer of 1000 taken at a monotonic 5 s reads as 3500 at 7.5 s.
    const std::int64_t passed = (Platform::Clock::RealTime() - answered->at).Ticks() / TimeSpan::TicksPerMillisecond;
    // A time at the end of the range, as a broken service may answer it, stays there rather than wrapping round.
    return Platform::SaturatingAdd(answered->milliseconds, passed);
}

std::int64_t ServiceClock::Observe(std::int64_t answeredMs)
{
    if (answeredMs < 1)
    {
        // The stored answer stays as it was.
        return NowMs();
    }
    answered = Answer{answeredMs, Platform::Clock::RealTime()};
    return answeredMs;
}

} // namespace OrvelEngine
