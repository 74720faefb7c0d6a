/*
 * Fits scene parts to the screen once, in OnCreate, so a later change of the screen or the profile
 * is not followed.
 */
#include "engine/scenes/base/screen_fitters.h"

#include "engine/core/app_global.h"
#include "engine/core/graph_profile.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/rect_transform.h"

namespace OrvelEngine
{
namespace
{
constexpr float ExtraWideAspectRatio = 2;
}

void SceneCanvasSetUp::Describe(Type<SceneCanvasSetUp>& type)
{
    type.Base<Component>();
}

void SceneCanvasSetUp::OnCreate()
{
    const auto ppu = static_cast<float>(AppGlobal::GraphResProfile().Ppu);
    Canvas& canvas = GetNode().GetOrAddComponent<Canvas>();
    canvas.SetScaleFactor(ppu);
    canvas.SetReferencePixelsPerUnit(ppu);
}

void XWidePosCorrector::Describe(Type<XWidePosCorrector>& type)
{
    type.Base<Component>().Field("x1Value", &XWidePosCorrector::x1Value).Field("x2Value", &XWidePosCorrector::x2Value);
}

void XWidePosCorrector::OnCreate()
{
    // A ratio of exactly 2 still counts as normal: 2160 by 1080 changes nothing, 2560 by 1080 goes
    // on.
    if (AppGlobal::ScreenAspectRatio() <= ExtraWideAspectRatio)
    {
        return;
    }
    RectTransform& rect = GetNode().GetOrAddComponent<RectTransform>();
    const auto left = static_cast<float>(x1Value);
    // Anchors apart in x mean a stretched rectangle. With x1Value 40 and x2Value 60 its x offsets
    // become 40 and -60, which insets both sides; otherwise only x1Value is used. The y values are
    // kept.
    if (rect.AnchorMax().x > rect.AnchorMin().x)
    {
        rect.SetOffsets({left, rect.OffsetMin().y}, {-static_cast<float>(x2Value), rect.OffsetMax().y});
    }
    else
    {
        rect.SetAnchoredPosition({left, rect.AnchoredPosition().y});
    }
}

void SceneEditorCamera::Describe(Type<SceneEditorCamera>& type)
{
    type.Base<Component>();
}
} // namespace OrvelEngine
