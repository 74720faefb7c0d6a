#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/ui_component.h"

namespace Platform
{

/// Overrides what its node asks of the layout, or takes the node out of it. A negative size overrides nothing.
class LayoutElement final : public UiComponent, public ILayoutElement
{
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoresLayout() const { return ignore; }
    void SetIgnoresLayout(bool value) { SetLayoutSetting(ignore, value); }

    Vector2 MinSize() const { return min; }
    void SetMinSize(Vector2 value) { SetLayoutSetting(min, value); }
    Vector2 PreferredSize() const { return preferred; }
    void SetPreferredSize(Vector2 value) { SetLayoutSetting(preferred, value); }
    void SetPreferredWidth(float value) { SetPreferredSize({value, preferred.y}); }
    void SetPreferredHeight(float value) { SetPreferredSize({preferred.x, value}); }
    Vector2 FlexibleSize() const { return flexible; }
    void SetFlexibleSize(Vector2 value) { SetLayoutSetting(flexible, value); }

    LayoutSizes GetLayoutSizes(int axis) override { return {min[axis], preferred[axis], flexible[axis]}; }
    int LayoutPriority() const override { return 1; }

private:
    bool ignore = false;
    Vector2 min{-1, -1};
    Vector2 preferred{-1, -1};
    Vector2 flexible{-1, -1};
};

} // namespace Platform
