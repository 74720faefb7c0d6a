#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/ui_component.h"

namespace Platform
{

/// Sizes its rectangle to what the node's text, image or layout group asks for.
class SizeFitter final : public UiComponent, public ILayoutController
{
public:
    enum class Fit
    {
        None,
        Min,
        Preferred,
    };

    static void Describe(Type<SizeFitter>& type);

    Fit WidthFit() const { return width; }
    void SetWidthFit(Fit value) { SetLayoutSetting(width, value); }
    Fit HeightFit() const { return height; }
    void SetHeightFit(Fit value) { SetLayoutSetting(height, value); }

    void SetLayout(int axis) override;
    bool ControlsChildren() const override { return false; }

private:
    Fit width = Fit::None;
    Fit height = Fit::None;
};

/// Keeps its rectangle at a ratio of width to height.
class AspectFitter final : public UiComponent, public ILayoutController
{
public:
    enum class Fit
    {
        HeightFromWidth,
        WidthFromHeight,
        InsideParent,
        CoverParent,
    };

    static void Describe(Type<AspectFitter>& type);

    Fit GetFit() const { return fit; }
    void SetFit(Fit value) { SetLayoutSetting(fit, value); }
    float AspectRatio() const { return ratio; }
    void SetAspectRatio(float value) { SetLayoutSetting(ratio, value); }

    void SetLayout(int axis) override;
    bool ControlsChildren() const override { return false; }

private:
    Fit fit = Fit::InsideParent;
    float ratio = 1;
};

} // namespace Platform
