/*
 * Builds spans from fractional units and does arithmetic that stops at the limits instead of
 * wrapping. The larger units become milliseconds and pass through FromMilliseconds, which ends in
 * operator*. When a result does not fit, the operators pick a limit from the operands' signs.
 */
#include "platform/time/time_span.h"

#include <cmath>

namespace Platform
{

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    if (std::isnan(milliseconds))
    {
        return {};
    }
    // Catches the infinities too, and keeps llround in range. A value just below the limit can
    // still round past it; operator* then saturates.
    if (std::abs(milliseconds) >= MaxValue().TotalMilliseconds())
    {
        return milliseconds > 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(TicksPerMillisecond) * std::llround(milliseconds);
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return FromMilliseconds(seconds * (TicksPerSecond / TicksPerMillisecond));
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return FromMilliseconds(minutes * (TicksPerMinute / TicksPerMillisecond));
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return FromMilliseconds(hours * (TicksPerHour / TicksPerMillisecond));
}

TimeSpan TimeSpan::FromDays(double days)
{
    return FromMilliseconds(days * (TicksPerDay / TicksPerMillisecond));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum))
    {
        // A sum overflows only when both operands have the same sign, so either one tells the
        // direction.
        return other.ticks > 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference))
    {
        return other.ticks < 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator*(int64_t factor) const
{
    int64_t product = 0;
    if (__builtin_mul_overflow(ticks, factor, &product))
    {
        // After an overflow neither operand is zero, so equal signs mean a positive product.
        return (ticks < 0) == (factor < 0) ? MaxValue() : MinValue();
    }
    return TimeSpan(product);
}

} // namespace Platform
