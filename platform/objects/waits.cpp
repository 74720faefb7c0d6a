/*
 * Each wait notes a frame number or an end time when it is built and compares it with the clock
 * whenever it is asked; the timed ones also tell FrameRest when they next need a frame.
 */
#include "platform/objects/waits.h"

#include "platform/objects/frame.h"
#include "platform/routines/frame_rest.h"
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
    if (NextFrame::IsReady() && Time::Now() >= end)
    {
        return true;
    }
    if (Time::TimeScale() > 0)
    {
        // Dividing turns scaled time into real time: 1 second left at scale 0.5 is due in 2.
        FrameRest::DueIn((end - Time::Now()) / Time::TimeScale());
    }
    return false;
}

RealSeconds::RealSeconds(double seconds) : end(Clock::RealSeconds() + seconds - RoundingSlack) {}

bool RealSeconds::IsReady()
{
    if (NextFrame::IsReady() && Clock::RealSeconds() >= end)
    {
        return true;
    }
    FrameRest::DueIn(end - Clock::RealSeconds());
    return false;
}

} // namespace Platform
