/*
 * Computes easing values from one ease-in formula per family. Evaluate settles the end points and
 * the linear curve, splits the enum value into a family and a form, and then calls EaseIn directly
 * or mirrored. The split is plain arithmetic on the enum, so it depends on the order in which Ease
 * lists its members.
 */
#include "platform/tweens/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Platform
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;
// Must match the In, Out, InOut grouping in Ease; a family with another number of forms would
// shift all those after it.
constexpr int FormsPerFamily = 3;
constexpr float BackOvershoot = 1.70158F;
constexpr float ElasticPeriod = 0.3F;
/// The in-out forms run each half at double speed, and are stretched to swing as far.
constexpr float InOutOvershootFactor = 1.525F;
constexpr float InOutPeriodFactor = 1.5F;

// Four parabolas of equal curvature: the first rises from 0 to 1, and the others dip to `lowest`
// at `centre` and return to 1. For t = 0.5, x is 1.375, which falls in the second arc and gives
// 0.015625 + 0.75 = 0.765625.
float BounceOut(float t)
{
    struct Arc
    {
        float end;
        float centre;
        float lowest;
    };
    constexpr float Steepness = 2.75F;
    constexpr std::array<Arc, 4> Arcs = {{{1, 0, 0}, {2, 1.5F, 0.75F}, {2.5F, 2.25F, 0.9375F}, {3, 2.625F, 0.984375F}}};
    const float x = t * Steepness;
    for (const Arc& arc : Arcs)
    {
        if (x < arc.end)
        {
            return (x - arc.centre) * (x - arc.centre) + arc.lowest;
        }
    }
    return 1;
}

/// A family's ease-in curve, from which the other two forms are mirrored.
float EaseIn(Ease family, float t, bool halved)
{
    switch (family)
    {
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::InQuad:
        return t * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::InExpo:
        // Gives about 0.001 rather than 0 at t = 0, one reason why Evaluate answers the end points
        // itself.
        return std::exp2(10 * (t - 1));
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::InBack: {
        const float overshoot = BackOvershoot * (halved ? InOutOvershootFactor : 1);
        // Negative while t is below overshoot / (overshoot + 1), about 0.63 for the unstretched
        // form; this is the pull backwards. At t = 1 it is 1.
        return t * t * ((overshoot + 1) * t - overshoot);
    }
    case Ease::InElastic: {
        const float period = ElasticPeriod * (halved ? InOutPeriodFactor : 1);
        return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / period);
    }
    case Ease::InBounce:
        return 1 - BounceOut(1 - t);
    default:
        return t;
    }
}

} // namespace

float Evaluate(Ease ease, float progress)
{
    if (progress <= 0 || progress >= 1)
    {
        return progress <= 0 ? 0 : 1;
    }
    // Must come before the split: Linear precedes the first family, and its remainder of -1 would
    // end up in the in-out branch of the sine.
    if (ease == Ease::Linear)
    {
        return progress;
    }
    // For OutBack, 23, this gives (23 - 1) % 3 = 1, and the family becomes 22, InBack.
    const int form = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % FormsPerFamily;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
    switch (form)
    {
    case 0:
        return EaseIn(family, progress, false);
    case 1:
        return 1 - EaseIn(family, 1 - progress, false);
    default:
        // Each half is the ease-in curve at half height, the second one turned about the middle,
        // so they meet at 0.5. With InOutQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
        return progress < 0.5F ? EaseIn(family, 2 * progress, true) / 2
                               : 1 - EaseIn(family, 2 - 2 * progress, true) / 2;
    }
}

} // namespace Platform
