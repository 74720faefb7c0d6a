#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/events/input_module.h"

#include <optional>

namespace OrvelEngine::InputSystem
{

/// The UI's input module, with two rules of its own: while a finger holds a button no other finger reaches the UI,
/// and a node takes at most one click a frame.
class OrvelInputModule final : public InputModule
{
public:
    static void Describe(Type<OrvelInputModule>& type);

    /// True on a desktop, where losing the focus ends the drags in progress.
    static constexpr bool ShouldIgnoreEventsOnNoFocus() { return true; }

    void Process() override;

protected:
    void ProcessTouches() override;
    void OnPressed(PointerEvent& event) override;
    void OnReleasing(PointerEvent& event) override;
    void DeliverClick(PointerEvent& event) override;

private:
    /// The finger, not the button, is remembered: the button may be destroyed or lose the press to a list around it.
    std::optional<int> lastPressedButtonTouchId;
    std::vector<const Node*> alreadyClickedObjects;
    bool hadFocus = true;
};

} // namespace OrvelEngine::InputSystem
