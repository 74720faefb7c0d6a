#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/math/color.h"

namespace OrvelEngine
{
/// Covers everything on screen, UI included, with a colour that fades over scaled frame time. Fades run on the
/// RoutineStarter and end with its routines.
class FadeScreen
{
public:
    static void Describe(Type<FadeScreen>& type);

    /// Also true while a finished fade-in holds its cover.
    static bool Fading();
    /// The cover stays until FadeOut or CancelFadeIn. A fade-in that is still running is cancelled.
    static void FadeIn(float time, Color color, Callback<void()> onComplete = {});
    static void FadeOut(float time, Color color, Callback<void()> onComplete = {});
    static void CancelFadeIn();
};
} // namespace OrvelEngine
