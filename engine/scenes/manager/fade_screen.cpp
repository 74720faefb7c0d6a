/*
 * Paints a colour over the screen from routines, one for each direction. RunFadeIn raises the
 * share of the colour's alpha to 1 and then holds it until it is stopped; RunFadeOut lowers it
 * from 1 and ends. Both public fades stop the fade-in first, so a held cover gives way to the new
 * one.
 */
#include "engine/scenes/manager/fade_screen.h"

#include "engine/core/routine_starter.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
namespace
{
RoutineHandle fadeIn;
RoutineHandle fadeOut;

float Step(float time)
{
    // A time of 0 or less does the whole fade in one step. With 0.5 seconds and a frame of 0.1, a
    // step is 0.2.
    return time > 0 ? Time::DeltaTime() / time : 1.0f;
}

void Draw(Color color, float share)
{
    Graphics::FillScreen(color.WithAlpha(color.a * share));
}

Routine<> RunFadeIn(float time, Color color, Callback<void()> onComplete)
{
    for (float share = 0; share < 1;)
    {
        co_await NextFrame();
        share = std::min(share + Step(time), 1.0f);
        Draw(color, share);
    }
    Guarded(onComplete);
    // The cover has to be painted anew each frame, so the routine never ends by itself.
    while (true)
    {
        co_await NextFrame();
        Draw(color, 1);
    }
}

Routine<> RunFadeOut(float time, Color color, Callback<void()> onComplete)
{
    for (float share = 1; share > 0; share -= Step(time))
    {
        Draw(color, share);
        co_await NextFrame();
    }
    onComplete();
}
} // namespace

void FadeScreen::Describe(Type<FadeScreen>& type)
{
    type.StaticProperty("Fading", &Fading)
        .StaticMethod("FadeIn", &FadeIn)
        .StaticMethod("FadeOut", &FadeOut)
        .StaticMethod("CancelFadeIn", &CancelFadeIn);
}

bool FadeScreen::Fading()
{
    return fadeIn.IsRunning() || fadeOut.IsRunning();
}

void FadeScreen::FadeIn(float time, Color color, Callback<void()> onComplete)
{
    CancelFadeIn();
    fadeIn = RoutineStarter::StartRoutine(RunFadeIn(time, color, std::move(onComplete)));
}

void FadeScreen::FadeOut(float time, Color color, Callback<void()> onComplete)
{
    CancelFadeIn();
    fadeOut = RoutineStarter::StartRoutine(RunFadeOut(time, color, std::move(onComplete)));
}

void FadeScreen::CancelFadeIn()
{
    std::exchange(fadeIn, {}).Stop();
}
} // namespace OrvelEngine
