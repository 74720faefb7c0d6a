/*
 * Drives a waiting sign on an image that it shares with an owner. Show saves the owner's colour
 * and starts the animation, OnUpdate advances it by a limited time step, and Hide gives the colour
 * back and clears sprite and rotation. UpdateImage turns the running timer into a phase, from
 * which both the sprite and the angle follow.
 */
#include "game/ui/widgets/image_spinner.h"

#include "engine/core/logger.h"
#include "platform/graphics/screen.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

#include <cmath>

namespace Game::UI
{

namespace
{

constexpr int DefaultFrameRate = 60;
constexpr float FullTurn = 360;

} // namespace

void ImageSpinner::Describe(Type<ImageSpinner>& type)
{
    type.Base<Component>()
        .Field("outputImage", &ImageSpinner::outputImage)
        .Field("spinnerResGroup", &ImageSpinner::spinnerResGroup)
        .Field("spinnerResType", &ImageSpinner::spinnerResType)
        .Field("frames", &ImageSpinner::frames)
        .Field("loopTime", &ImageSpinner::loopTime)
        .Field("color", &ImageSpinner::color)
        .Property("ImageColor", &ImageSpinner::ImageColor, &ImageSpinner::SetImageColor)
        .Method("Show", &ImageSpinner::Show)
        .Method("Hide", &ImageSpinner::Hide);
}

void ImageSpinner::Show()
{
    if (!CheckImage())
    {
        return;
    }
    // The colour is saved only on the change from hidden to visible. A second Show would otherwise
    // save the spinner's own colour as the owner's.
    if (!std::exchange(visible, true))
    {
        defImageColor = ImageColor();
    }
    SetImageColor(color);
    // No frame has the number -1, so the next update is sure to set a sprite, even if it is the
    // one shown last.
    lastFrame = -1;
    UpdateImage(0);
}

void ImageSpinner::Hide()
{
    if (!CheckImage())
    {
        return;
    }
    if (std::exchange(visible, false))
    {
        SetImageColor(defImageColor);
    }
    timer = 0;
    outputImage->ResetSprite();
    outputImage->GetNode().SetLocalEuler({});
}

void ImageSpinner::OnCreate()
{
    const int rate = Screen::TargetFrameRate();
    // A target rate below 1 sets no usable limit, so 60 stands in and a step is at most 1/60 s.
    maxFrameTime = 1 / static_cast<float>(rate < 1 ? DefaultFrameRate : rate);
}

void ImageSpinner::OnUpdate()
{
    if (visible && outputImage)
    {
        UpdateImage(std::clamp(Time::DeltaTime(), 0.0f, maxFrameTime));
    }
}

bool ImageSpinner::CheckImage() const
{
    if (!outputImage)
    {
        EngineLog.Error("ImageSpinner image is null");
    }
    return outputImage != nullptr;
}

void ImageSpinner::UpdateImage(float elapsed)
{
    if (frames < 1)
    {
        return;
    }
    float phase = 0;
    // Four frames at 0.5 s each make a cycle of 2 s, and a timer at 1.99 s plus a step of 0.02 s
    // wraps to 0.01 s. A loop time of zero or less skips the division and holds the phase at 0.
    if (const float cycle = loopTime * static_cast<float>(frames); cycle > 0)
    {
        timer = std::fmod(timer + elapsed, cycle);
        phase = timer / cycle;
    }
    const auto frame = static_cast<int>(phase * static_cast<float>(frames - 1));
    if (std::exchange(lastFrame, frame) != frame)
    {
        outputImage->SetSprite(std::to_string(frame), spinnerResGroup, spinnerResType, true);
    }
    // A single frame has no other sprite to change to, so the node turns instead: a phase of 0.25
    // gives -90 degrees around z.
    if (frames == 1)
    {
        outputImage->GetNode().SetLocalEuler({0, 0, -FullTurn * phase});
    }
}

} // namespace Game::UI
