#pragma once

#include "platform/routines/completion.h"
#include "platform/routines/routine.h"

#include <cstdint>

namespace Platform
{

/// Resumes on the next frame, after the updates.
class NextFrame : public Wait
{
public:
    NextFrame();
    bool IsReady() override;

private:
    std::int64_t frame;
};

/// Resumes once the frame has been drawn.
class EndOfFrame : public Wait
{
public:
    bool IsReady() override { return suspended; }
    bool ResumesAtEndOfFrame() const override { return true; }

private:
    void OnSuspend(RoutineState&) override { suspended = true; }

    bool suspended = false;
};

/// Waits for scaled frame time, and at least for the next frame.
class Seconds : public NextFrame
{
public:
    explicit Seconds(double seconds);
    bool IsReady() override;
    bool Polls() const override { return false; }

private:
    double end;
};

/// Waits for real time, and at least for the next frame.
class RealSeconds : public NextFrame
{
public:
    explicit RealSeconds(double seconds);
    bool IsReady() override;
    bool Polls() const override { return false; }

private:
    double end;
};

/// Waits until `condition()` is true, which may be at once.
template <class Condition>
class WaitUntil : public Wait
{
public:
    explicit WaitUntil(Condition condition) : condition(std::move(condition)) {}
    bool IsReady() override { return static_cast<bool>(condition()); }

private:
    Condition condition;
};

/// Waits until `condition()` is true, which it becomes only in a frame that runs anyway, or by a time that it asks a
/// frame by (see FrameRest), so that it need not be asked while the frames rest.
template <class Condition>
class WaitUntilSet : public WaitUntil<Condition>
{
public:
    explicit WaitUntilSet(Condition condition) : WaitUntil<Condition>(std::move(condition)) {}
    bool Polls() const override { return false; }
};

template <class Condition>
WaitUntilSet(Condition) -> WaitUntilSet<Condition>;

} // namespace Platform
