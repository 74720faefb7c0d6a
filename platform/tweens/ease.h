#pragma once

namespace Platform
{

/// The standard easing curves. Each family comes as In, Out and InOut, in that order.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve's value at a progress from 0 to 1: exactly 0 and 1 at the ends, and beyond them in between
/// for the back and elastic curves.
float Evaluate(Ease ease, float progress);

} // namespace Platform
