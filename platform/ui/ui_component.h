#pragma once

#include "platform/ui/rect_transform.h"

namespace Platform
{

/// The base of components that live on a rectangle; it adds one to a node that has none. An override of any of the
/// protected hooks, here and in every class below, calls its base.
class UiComponent : public Component
{
public:
    static void Describe(Type<UiComponent>& type);

    /// Throws when the node's rectangle has been destroyed.
    RectTransform& GetRectTransform() const { return *rectTransform; }

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The rectangle's size or pivot changed while this component was enabled.
    virtual void OnRectChanged() {}

    /// Asks for the layout that this node takes part in to be rebuilt before the next picture.
    void SetLayoutDirty();

    /// Stores a setting that layout depends on.
    template <class T>
    void SetLayoutSetting(T& setting, const T& value)
    {
        if (setting == value)
        {
            return;
        }
        setting = value;
        SetLayoutDirty();
    }

private:
    friend class RectTransform;

    void SetListed(bool listed);

    Ref<RectTransform> rectTransform;
};

} // namespace Platform
