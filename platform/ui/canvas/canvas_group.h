#pragma once

#include "platform/ui/ui_component.h"

namespace Platform
{

/// A control whose look follows what the canvas groups above it allow: a group tells each of those below it when
/// that may have changed.
class IGroupedControl : public virtual Object
{
public:
    /// Shows the present state, if it is not the one shown.
    virtual void RefreshState() = 0;
};

/// Fades everything on and below its node, and switches its controls or its hits off.
class CanvasGroup final : public UiComponent
{
public:
    static void Describe(Type<CanvasGroup>& type);

    // What the enabled groups on and above a node amount to.
    static float AlphaAt(const Node* node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    /// False disables the controls below.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    /// False lets pointers pass through to what lies behind.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshControls();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Platform
