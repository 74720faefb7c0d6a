#include "platform/objects/waits.h"

#include "platform/objects/frame.h"
#include "platform/time/clock.h"

namespace Platform
{
namespace
{

/// Sixty steps of a sixtieth of a second must add up to a second.
constexpr double RoundingSlack = 1e-5;

} // namespace

NextFrame::NextFrame() : frame(Time::FrameCount()) {}

bool NextFrame::IsReady()
{
    return Time::FrameCount() != frame;
}

Seconds::Seconds(double seconds) : end(Time::Now() + seconds - RoundingSlack) {}

bool Seconds::IsReady()
{
    return NextFrame::IsReady() && Time::Now() >= end;
}

RealSeconds::RealSeconds(double seconds) : end(Clock::RealSeconds() + seconds - RoundingSlack) {}

bool RealSeconds::IsReady()
{
    return NextFrame::IsReady() && Clock::RealSeconds() >= end;
}

} // namespace Platform
