/*
 * Offers pointer input as a single on/off property, with an interface for callers and a component
 * that maps it onto a canvas group.
 */
#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/canvas/canvas_group.h"

namespace OrvelEngine::UI
{

class IInputEventsBlocker : public virtual Object
{
public:
    static void Describe(Type<IInputEventsBlocker>& type);

    virtual bool EventsEnabled() const = 0;
    virtual void SetEventsEnabled(bool value) = 0;
};

/// Switches pointer input on and off for everything below a canvas group.
class UiInputEventsBlocker final : public Component, public IInputEventsBlocker
{
public:
    static void Describe(Type<UiInputEventsBlocker>& type);

    // No flag is stored here: the group holds the state, so a change made directly on it shows up
    // too. Reading and writing both need rootCanvasGroup to be set.
    bool EventsEnabled() const override { return rootCanvasGroup->BlocksRaycasts(); }
    void SetEventsEnabled(bool value) override { rootCanvasGroup->SetBlocksRaycasts(value); }

protected:
    void OnCreate() override;

private:
    Ref<CanvasGroup> rootCanvasGroup;
};

} // namespace OrvelEngine::UI
