/*
 * Decides when the window's loop may rest and until when. Requests gather in the shared state
 * below; the loop collects them through TakeKeepRunning and NextDue, then wraps its wait in
 * BeginRest and EndRest. Only the wake-up flags and the waker are atomic, so the other requests
 * belong on the loop's own thread.
 */
#include "platform/routines/frame_rest.h"

#include "platform/time/clock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <utility>

namespace Platform
{
namespace
{

/// Due times closer than this are one.
constexpr double SameDueSeconds = 0.001;
/// How late after a change its frame runs, for the time it took from reading the clock to asking.
constexpr double ChangeMarginSeconds = 0.005;
/// As many as are asked for at once; with more, the latest ones run a frame early rather than none late.
constexpr std::size_t MostDueTimes = 32;

struct DueTimes
{
    std::array<double, MostDueTimes> times{};
    std::size_t count = 0;

    void Add(double time)
    {
        for (std::size_t index = 0; index < count; ++index)
        {
            // The earlier entry stands: with 10.0 listed, 10.0005 adds nothing.
            if (std::abs(times[index] - time) < SameDueSeconds)
            {
                return;
            }
        }
        if (count < times.size())
        {
            times[count++] = time;
            return;
        }
        // When full, the latest time gives way only to an earlier one: if it is 9.0, adding 5.0
        // replaces it, while adding 12.0 leaves 9.0 to bring a frame early.
        double& latest = *std::max_element(times.begin(), times.end());
        latest = std::min(latest, time);
    }

    void ForgetUpTo(double time)
    {
        count = static_cast<std::size_t>(
            std::remove_if(times.begin(), times.begin() + count, [time](double due) { return due <= time; }) -
            times.begin());
    }
};

DueTimes dueTimes;
bool keepRunning = false;
bool nextFrameAsked = false;
std::atomic<bool> woken = false;
std::atomic<bool> resting = false;
std::atomic<void (*)()> wakeLoop = nullptr;

} // namespace

void FrameRest::KeepRunning()
{
    keepRunning = true;
}

void FrameRest::DueBy(double hardwareSeconds)
{
    dueTimes.Add(hardwareSeconds);
}

void FrameRest::DueIn(double seconds)
{
    const double now = Clock::HardwareSeconds();
    dueTimes.ForgetUpTo(now);
    dueTimes.Add(now + std::max(seconds, 0.0));
}

void FrameRest::AskNextFrame()
{
    nextFrameAsked = true;
}

void FrameRest::ChangesIn(double seconds)
{
    DueIn(seconds + ChangeMarginSeconds);
}

void FrameRest::Wake()
{
    // Set before `resting` is read, while BeginRest sets `resting` before it reads `woken`.
    // Whichever thread comes second sees the other's flag, so no wake-up falls between the check
    // and the wait.
    woken = true;
    if (resting)
    {
        if (void (*waker)() = wakeLoop.load())
        {
            waker();
        }
    }
}

void FrameRest::SetWaker(void (*waker)())
{
    wakeLoop = waker;
}

bool FrameRest::TakeKeepRunning()
{
    // Taken on its own line, since `||` would skip the exchange and leave the flag set whenever
    // keepRunning is true.
    const bool woke = woken.exchange(false);
    return std::exchange(keepRunning, false) || woke;
}

double FrameRest::NextDue(double hardwareSeconds, double latest)
{
    dueTimes.ForgetUpTo(hardwareSeconds);
    if (std::exchange(nextFrameAsked, false))
    {
        return hardwareSeconds;
    }
    const auto end = dueTimes.times.begin() + dueTimes.count;
    // An empty list is handled first, as min_element would then return `end`, which is no due
    // time.
    return std::min(latest, dueTimes.count == 0 ? latest : *std::min_element(dueTimes.times.begin(), end));
}

bool FrameRest::BeginRest()
{
    resting = true;
    if (woken.exchange(false))
    {
        resting = false;
        return false;
    }
    return true;
}

void FrameRest::EndRest()
{
    resting = false;
    // The wake-up that ended the rest is spent, so the next TakeKeepRunning does not count it
    // again.
    woken = false;
}

void FrameRest::Reset()
{
    // The waker stays set, as it belongs to the loop and not to the requests.
    dueTimes = {};
    keepRunning = false;
    nextFrameAsked = false;
    woken = false;
}

} // namespace Platform
