#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/ui/events/handlers.h"

#include <string>

namespace OrvelEngine::UI
{

/// Plays a sound on each click of the button beside it, on each change of the toggle beside it, or, with neither, on
/// each press of its node.
class EventSound final : public Component, public IPointerDownHandler
{
public:
    static void Describe(Type<EventSound>& type);

    void OnPointerDown(PointerEvent& event) override;
    void PlaySoundClick();

    std::string soundClick;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggleClick(bool) { PlaySoundClick(); }

    bool useCustomHandler = false;
};

} // namespace OrvelEngine::UI
