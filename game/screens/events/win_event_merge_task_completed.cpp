/*
 * Runs a small sequence: Initialize loads the picture and hides the hint, OnUpdate counts up to
 * the delay and starts the hint's pulse, and from then on a tap closes the window. The flag
 * hintPending links the two halves, as OnUpdate clears it and OnPointerClick refuses taps while it
 * is set. OnClose gives back the picture and stops the pulse.
 */
#include "game/screens/events/win_event_merge_task_completed.h"

#include "engine/media/audio/sound_player.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "game/ui/items/merge_item_view.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

namespace
{

// Seconds for the hint to go from clear to opaque; the way back takes as long again.
constexpr float HintPulseTime = 3;

} // namespace

void WinEventMergeTaskCompleted::Describe(Type<WinEventMergeTaskCompleted>& type)
{
    using Self = WinEventMergeTaskCompleted;
    type.Base<WindowAbstract>()
        .Field("tapToContinueText", &Self::tapToContinueText)
        .Field("mgItemView", &Self::mgItemView)
        .Field("tapTextDelay", &Self::tapTextDelay)
        .Property("HintPending", &Self::HintPending);
}

void WinEventMergeTaskCompleted::Initialize(const WindowArgs& args)
{
    itemKey = args[0].ToString();
    SetTitleText(args[1].ToString());
    itemPicture.emplace(this, false);
    std::shared_ptr<ResourceSystem::LoadedSprite> sprite;
    if (!itemKey.empty() && itemPicture->Load(itemKey))
    {
        const auto resource = itemPicture->ResManager().GetResource(itemKey);
        sprite = resource ? resource->GetLoadedSprite() : nullptr;
    }
    // May be null, after an empty key or a failed load: the window then opens without a picture.
    mgItemView->SetSprite(sprite);
    SetHintAlpha(0);
    timer = 0;
    hintPending = true;
}

void WinEventMergeTaskCompleted::OnUpdate()
{
    WindowAbstract::OnUpdate();
    if (!hintPending)
    {
        return;
    }
    timer += Time::DeltaTime();
    // With a delay of 1 and frames of 0.4 seconds the timer reads 0.4, 0.8 and 1.2, so the hint
    // starts on the third frame.
    if (timer >= tapTextDelay)
    {
        // Cleared first, so the pulse is started once; taps count from here on, while the hint is
        // still fading in.
        hintPending = false;
        hintPulse = Tween::Value(this, 0.0f, 1.0f, HintPulseTime, {this, &WinEventMergeTaskCompleted::SetHintAlpha})
                        .Ease(Ease::InOutSine)
                        .PingPong();
    }
}

void WinEventMergeTaskCompleted::OnPointerClick(PointerEvent& /*event*/)
{
    if (hintPending || IsClosing())
    {
        return;
    }
    Audio::SoundPlayer::PlayOnce(ClickSound);
    Close();
}

void WinEventMergeTaskCompleted::SetHintAlpha(float alpha)
{
    tapToContinueText->SetColor(tapToContinueText->GetColor().WithAlpha(alpha));
}

void WinEventMergeTaskCompleted::OnClose(bool forced)
{
    // Still unset if the window closes before Initialize has run.
    if (itemPicture)
    {
        itemPicture->Unload();
    }
    mgItemView->SetSprite(nullptr);
    hintPulse.Cancel();
    WindowAbstract::OnClose(forced);
}

} // namespace Game::Windows
