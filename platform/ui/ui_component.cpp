/*
 * Keeps a component entered in its node's RectTransform while it is enabled. Attaching finds or
 * adds that rectangle; enabling and disabling then go through SetListed, which tries every slot
 * and list and lets the component's dynamic type decide which ones take it.
 */
#include "platform/ui/ui_component.h"

#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/masks.h"
#include "platform/ui/layout.h"

namespace Platform
{

namespace
{

template <class T>
void SetListedIn(T*& slot, UiComponent* component, bool listed)
{
    T* part = dynamic_cast<T*>(component);
    // The last component enabled takes the slot, and a disabled one clears it only if it is still
    // the holder: after A and then B, disabling A leaves B.
    if (part && (listed || slot == part))
    {
        slot = listed ? part : nullptr;
    }
}

template <class T>
void SetListedIn(std::vector<T*>& list, UiComponent* component, bool listed)
{
    T* part = dynamic_cast<T*>(component);
    // Erasing first keeps a component from being listed twice.
    std::erase(list, part);
    if (part && listed)
    {
        list.push_back(part);
    }
}

} // namespace

void UiComponent::Describe(Type<UiComponent>& type)
{
    type.Base<Component>().Property("RectTransform", &UiComponent::GetRectTransform);
}

void UiComponent::OnAttach()
{
    rectTransform = &GetNode().GetOrAddComponent<RectTransform>();
}

void UiComponent::OnEnable()
{
    SetListed(true);
}

void UiComponent::OnDisable()
{
    SetListed(false);
}

void UiComponent::SetLayoutDirty()
{
    if (rectTransform)
    {
        Layout::MarkDirty(*rectTransform);
    }
}

void UiComponent::SetListed(bool listed)
{
    if (!rectTransform)
    {
        return;
    }
    RectTransform::Parts& parts = rectTransform->parts;
    SetListedIn(rectTransform->enabledComponents, this, listed);
    SetListedIn(parts.group, this, listed);
    SetListedIn(parts.graphic, this, listed);
    SetListedIn(parts.mask, this, listed);
    SetListedIn(parts.elements, this, listed);
    SetListedIn(parts.controllers, this, listed);
    if (dynamic_cast<ILayoutElement*>(this) || dynamic_cast<ILayoutController*>(this))
    {
        SetLayoutDirty();
    }
}

} // namespace Platform
