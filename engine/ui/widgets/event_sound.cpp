/*
 * Routes one of several triggers to PlaySoundClick. OnEnable subscribes to the Button and the
 * Toggle it finds and sets useCustomHandler, which mutes the raw press in OnPointerDown so that
 * one click isn't heard twice. OnDisable drops the subscriptions.
 */
#include "engine/ui/widgets/event_sound.h"

#include "engine/media/audio/sound_player.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"

namespace OrvelEngine::UI
{

void EventSound::Describe(Type<EventSound>& type)
{
    type.Base<Component>().Field("soundClick", &EventSound::soundClick);
}

void EventSound::OnPointerDown(PointerEvent& event)
{
    if (!useCustomHandler && event.button == PointerButton::Left)
    {
        PlaySoundClick();
    }
}

void EventSound::PlaySoundClick()
{
    // An empty name means no sound.
    if (!soundClick.empty())
    {
        Audio::SoundPlayer::PlayOnce(soundClick);
    }
}

void EventSound::OnEnable()
{
    if (auto* button = GetComponent<Button>())
    {
        button->OnClick.AddListener(this, &EventSound::PlaySoundClick);
        useCustomHandler = true;
    }
    // Not an alternative to the button: a node that has both is subscribed to both.
    if (auto* toggle = GetComponent<Toggle>())
    {
        toggle->OnValueChanged.AddListener(this, &EventSound::OnToggleClick);
        useCustomHandler = true;
    }
}

void EventSound::OnDisable()
{
    if (auto* button = GetComponent<Button>())
    {
        button->OnClick.RemoveListenersOf(this);
    }
    if (auto* toggle = GetComponent<Toggle>())
    {
        toggle->OnValueChanged.RemoveListenersOf(this);
    }
}

} // namespace OrvelEngine::UI
