/*
 * Combines group settings from a node upwards, and refreshes the controls below a group when what
 * they are allowed may have changed. The static queries share one walk over the parents, so
 * nothing is cached and each query sees the present settings. Alpha and parent changes also mark
 * the screen as changed.
 */
#include "platform/ui/canvas/canvas_group.h"

#include "platform/core/screen_changes.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

namespace Platform
{

namespace
{

/// The product of one setting over the groups that count for a node.
template <class T>
T CombinedAt(const Node* node, T (CanvasGroup::*setting)() const)
{
    // Without any group the result is 1, or true. Alphas of 0.5 and 0.5 give 0.25; for bools the
    // product works as a logical and, so one false decides.
    T combined = 1;
    for (; node; node = node->Parent())
    {
        const RectTransform* rect = RectTransform::Of(node);
        const CanvasGroup* group = rect ? rect->GetParts().group : nullptr;
        if (!group)
        {
            continue;
        }
        combined *= (group->*setting)();
        // Checked after multiplying, so the group that ignores its parents still counts itself.
        if (group->IgnoreParentGroups())
        {
            break;
        }
    }
    return combined;
}

} // namespace

void CanvasGroup::Describe(Type<CanvasGroup>& type)
{
    type.Base<UiComponent>()
        .Field("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParents", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

float CanvasGroup::AlphaAt(const Node* node)
{
    return CombinedAt(node, &CanvasGroup::Alpha);
}

bool CanvasGroup::AllowsInteraction(const Node& node)
{
    return CombinedAt(&node, &CanvasGroup::Interactable);
}

bool CanvasGroup::AllowsRaycasts(const Node& node)
{
    return CombinedAt(&node, &CanvasGroup::BlocksRaycasts);
}

void CanvasGroup::SetAlpha(float value)
{
    ScreenChanges::Set(alpha, Clamp01(value));
}

void CanvasGroup::SetInteractable(bool value)
{
    if (std::exchange(interactable, value) != value)
    {
        RefreshControls();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (std::exchange(ignoreParentGroups, value) != value)
    {
        ScreenChanges::Mark();
        RefreshControls();
    }
}

void CanvasGroup::OnEnable()
{
    UiComponent::OnEnable();
    // With the default settings a group takes nothing from the controls and hides no parent group
    // from them, so its coming or going needs no refresh.
    if (!interactable || ignoreParentGroups)
    {
        RefreshControls();
    }
}

void CanvasGroup::OnDisable()
{
    UiComponent::OnDisable();
    if (!interactable || ignoreParentGroups)
    {
        RefreshControls();
    }
}

void CanvasGroup::RefreshControls()
{
    for (IGroupedControl* control : GetNode().GetComponentsInChildren<IGroupedControl>())
    {
        control->RefreshState();
    }
}

} // namespace Platform
