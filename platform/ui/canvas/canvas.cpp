/*
 * Places root canvases over the screen or a camera's view, and turns the tree below a canvas into
 * draw calls. Fit measures the view in pixels and in world units, then derives one size, scale and
 * position that cover it. Drawing goes from Submit through Entries, a flat list cached by the
 * structure version of the nodes, to SubmitEntries, which walks it subtree by subtree and carries
 * the group alpha down. Nested canvases take camera and scale from Root, which is cached until
 * attaching, enabling or a change of parent clears it.
 */
#include "platform/ui/canvas/canvas.h"

#include "platform/core/screen_changes.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/masks.h"

namespace Platform
{

namespace
{

std::vector<Canvas*> enabledCanvases;

} // namespace

void Canvas::Describe(Type<Canvas>& type)
{
    type.Base<Drawable>()
        .Field("mode", &Canvas::Mode, &Canvas::SetMode)
        .Field("camera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
        .Field("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::ReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("takesInput", &Canvas::takesInput)
        .Property("RectTransform", &Canvas::GetRectTransform)
        .Method("ScreenToWorldPoint", &Canvas::ScreenToWorldPoint)
        .Method("WorldToScreenPoint", &Canvas::WorldToScreenPoint);
    References::Optional(type, {"camera"});
}

const std::vector<Canvas*>& Canvas::AllEnabled()
{
    return enabledCanvases;
}

void Canvas::FitAll()
{
    // An index stays usable if a Fit makes the list grow, where an iterator could be invalidated.
    for (std::size_t i = 0; i < enabledCanvases.size(); ++i)
    {
        enabledCanvases[i]->Fit();
    }
}

Canvas& Canvas::Root() const
{
    if (!root)
    {
        // The walk goes on to the top of the tree, so the last canvas found, the outermost, wins.
        // It starts at this node, so a lone canvas finds itself.
        for (const Node* node = &GetNode(); node; node = node->Parent())
        {
            if (Canvas* canvas = node->GetComponent<Canvas>())
            {
                root = canvas;
            }
        }
    }
    return *root;
}

void Canvas::SetMode(CanvasMode value)
{
    ScreenChanges::Set(mode, value);
    Fit();
}

Camera* Canvas::WorldCamera() const
{
    return Root().worldCamera;
}

void Canvas::SetWorldCamera(Camera* value)
{
    worldCamera = value;
    ScreenChanges::Mark();
    Fit();
}

Camera* Canvas::ViewCamera() const
{
    const Canvas& top = Root();
    if (top.mode == CanvasMode::Overlay)
    {
        return nullptr;
    }
    // A canvas in Camera mode without a camera yields null and so acts as an overlay, while one in
    // World mode falls back to the main camera.
    return top.worldCamera || top.mode == CanvasMode::Camera ? top.worldCamera.Get() : Camera::Main();
}

void Canvas::SetScaleFactor(float value)
{
    // Zero and negative factors are dropped, because Fit divides by this value.
    if (value > 0)
    {
        ScreenChanges::Set(scaleFactor, value);
    }
    Fit();
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (std::exchange(referencePixelsPerUnit, value) == value)
    {
        return;
    }
    for (Graphic* graphic : GetNode().GetComponentsInChildren<Graphic>(true))
    {
        graphic->SetVerticesDirty();
    }
}

Vector2 Canvas::ScreenToWorldPoint(Vector2 screen) const
{
    const Camera* camera = ViewCamera();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

Vector2 Canvas::WorldToScreenPoint(Vector2 world) const
{
    const Camera* camera = ViewCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void Canvas::Fit()
{
    // Only an enabled root that follows the screen or a camera is laid out here; a World canvas
    // keeps the place of its node.
    if (!IsActiveAndEnabled() || !IsRoot() || mode == CanvasMode::World)
    {
        return;
    }
    const Camera* camera = ViewCamera();
    const Rect pixels = camera ? camera->PixelRect() : Screen::Area();
    if (pixels.IsEmpty())
    {
        return;
    }
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
    {
        // Written straight to the field: SetScaleFactor calls Fit, which would end up here again
        // without end.
        scaleFactor = scaler->ScaleFactorFor(pixels.Size());
    }

    const Vector2 size = pixels.Size() / scaleFactor;
    const Vector2 bottom = ScreenToWorldPoint(pixels.Min());
    // Measured as the length of the view's left edge, so it also holds for a camera that is
    // turned.
    const float worldHeight = (ScreenToWorldPoint({pixels.x, pixels.YMax()}) - bottom).Magnitude();
    const Vector2 pivot = ScreenToWorldPoint(pixels.Min() + pixels.Size() * rectTransform->Pivot());

    Node& node = GetNode();
    const Node* parent = node.Parent();
    const float parentScale = parent ? parent->WorldScale().y : 1;
    if (parentScale == 0)
    {
        return;
    }
    // An overlay of 1080 by 2400 pixels with a scale factor of 4/3 is 810 by 1800 units; its world
    // height is 2400, so under an unscaled parent the scale is 2400 / 1800 = 4/3.
    const Vector3 scale = Vector3::Uniform(worldHeight / size.y / parentScale);
    const Vector3 position{parent ? parent->InverseTransformPoint(pivot).XY() : pivot, node.LocalPosition().z};
    rectTransform->SetSize(size);
    if (node.LocalScale() != scale)
    {
        node.SetLocalScale(scale);
    }
    if (node.LocalPosition() != position)
    {
        node.SetLocalPosition(position);
    }
}

std::span<const Canvas::Entry> Canvas::Entries()
{
    // The version is empty before the first call and so differs from any number, which forces the
    // first collection.
    if (entriesVersion != Node::StructureVersion())
    {
        entriesVersion = Node::StructureVersion();
        entries.clear();
        CollectEntries(GetNode());
    }
    return entries;
}

void Canvas::CollectEntries(const Node& node)
{
    // An index, not a reference, is kept: the recursion appends to the vector and may move its
    // contents.
    const std::size_t index = entries.size();
    RectTransform* rect = RectTransform::Of(&node);
    if (rect)
    {
        // The canvas's own node gets no nested canvas, or SubmitEntries could leave out the whole
        // tree.
        entries.push_back({rect, &node == &GetNode() ? nullptr : node.GetComponent<Canvas>(), 0});
    }
    for (int i = 0; i < node.ChildCount(); ++i)
    {
        if (node.Child(i).ActiveSelf())
        {
            CollectEntries(node.Child(i));
        }
    }
    if (rect)
    {
        // A node with two leaf children gives the ends 3, 2 and 3. A node without a rectangle has
        // no entry, but its children are still collected.
        entries[index].end = entries.size();
    }
}

bool Canvas::IsDrawnBy(const Camera* camera) const
{
    if (!SortsItself() || !Root().IsActiveAndEnabled())
    {
        return false;
    }
    // Outside World mode the camera must match exactly; for an overlay that means null.
    return Root().mode == CanvasMode::World ? Drawable::IsDrawnBy(camera) : camera == ViewCamera();
}

void Canvas::Submit(DrawList& list)
{
    // Starts with the groups above this node, since the node's own group is applied at its entry
    // and would otherwise count twice.
    SubmitEntries(list, 0, Entries().size(), CanvasGroup::AlphaAt(GetNode().Parent()));
}

void Canvas::SubmitEntries(DrawList& list, std::size_t begin, std::size_t end, float parentAlpha)
{
    // Jumping to the end of an entry passes over its descendants, which the recursive call below
    // has handled or which are left out with it.
    for (std::size_t i = begin; i < end; i = entries[i].end)
    {
        const Entry& entry = entries[i];
        if (entry.nestedCanvas && entry.nestedCanvas->IsLeftOutByParent())
        {
            continue;
        }

        const RectTransform::Parts& parts = entry.rect->GetParts();
        float alpha = parentAlpha;
        if (parts.group)
        {
            alpha = parts.group->Alpha() * (parts.group->IgnoreParentGroups() ? 1 : parentAlpha);
        }
        // Zero alpha hides just this graphic. The walk still goes down, as a group below may
        // ignore its parents and be visible again.
        if (parts.graphic && alpha > 0 && (!parts.mask || parts.mask->ShowsGraphic()))
        {
            parts.graphic->Submit(list, alpha);
        }

        // A leaf has nothing to clip, so its mask is never begun.
        if (entry.end == i + 1)
        {
            continue;
        }
        if (parts.mask)
        {
            parts.mask->Begin(list);
        }
        SubmitEntries(list, i + 1, entry.end, alpha);
        if (parts.mask)
        {
            parts.mask->End(list);
        }
    }
}

void Canvas::OnAttach()
{
    rectTransform = &GetNode().GetOrAddComponent<RectTransform>();
    // The new canvas may now be the outermost one for canvases below it, so their cached roots are
    // dropped.
    for (Canvas* canvas : GetNode().GetComponentsInChildren<Canvas>(true))
    {
        canvas->root = nullptr;
    }
}

void Canvas::OnEnable()
{
    enabledCanvases.push_back(this);
    // Must come before Fit, which asks IsRoot and would otherwise trust a stale root.
    root = nullptr;
    Fit();
}

void Canvas::OnDisable()
{
    std::erase(enabledCanvases, this);
}

void Canvas::OnParentChanged()
{
    root = nullptr;
}

void CanvasScaler::Describe(Type<CanvasScaler>& type)
{
    type.Base<Component>().Field("reference", &CanvasScaler::reference).Field("fit", &CanvasScaler::fitting);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const
{
    // A screen of 1080 by 2400 with the reference 810 by 1440 gives 1.33 by width and 1.67 by
    // height. Expand takes 1.33, for a canvas of 810 by 1800; Shrink takes 1.67, for 648 by 1440.
    // The lower bound of 1 avoids a division by zero.
    const float byWidth = screenSize.x / std::max(reference.x, 1.0f);
    const float byHeight = screenSize.y / std::max(reference.y, 1.0f);
    switch (fitting)
    {
    case Fitting::Shrink:
        return std::max(byWidth, byHeight);
    case Fitting::Width:
        return byWidth;
    case Fitting::Height:
        return byHeight;
    default:
        return std::min(byWidth, byHeight);
    }
}

} // namespace Platform
