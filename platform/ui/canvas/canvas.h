#pragma once

#include "platform/graphics/drawable.h"
#include "platform/ui/rect_transform.h"

#include <optional>
#include <span>

namespace Platform
{

enum class CanvasMode
{
    /// Covers the screen, above all cameras. World positions are screen pixels.
    Overlay,
    /// Fills its camera's view; an overlay while it has no camera.
    Camera,
    /// Stays where its node is, like any renderer.
    World,
};

/// Draws the graphics on and below its node, parents first and siblings in order, and lets pointers hit them. A canvas
/// inside another shares the root's mode, camera and scale; with OverrideSorting it has its own place in the drawing
/// order and escapes the masks above it.
class Canvas final : public Drawable
{
public:
    /// One rectangle of the active tree in drawing order; `end` is the index after its last descendant.
    struct Entry
    {
        RectTransform* rect;
        Canvas* nestedCanvas;
        std::size_t end;
    };

    static void Describe(Type<Canvas>& type);

    /// The canvases that are enabled, in no order.
    static const std::vector<Canvas*>& AllEnabled();
    static void FitAll();

    RectTransform& GetRectTransform() const { return *rectTransform; }
    /// The outermost canvas on or above this node.
    Canvas& Root() const;
    bool IsRoot() const { return &Root() == this; }
    /// True for a root, and for a nested canvas that overrides sorting.
    bool SortsItself() const { return overrideSorting || IsRoot(); }
    /// Of a nested canvas: the one above it neither draws nor hits what is on it.
    bool IsLeftOutByParent() const { return overrideSorting || !IsActiveAndEnabled(); }

    CanvasMode Mode() const { return mode; }
    void SetMode(CanvasMode value);
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* value);
    /// The camera through which this canvas is seen; null for an overlay.
    Camera* ViewCamera() const;

    /// Screen pixels to a canvas unit. A CanvasScaler on the node sets it.
    float ScaleFactor() const { return Root().scaleFactor; }
    void SetScaleFactor(float value);
    /// Canvas units to one unit of a sprite.
    float ReferencePixelsPerUnit() const { return Root().referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);

    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { ScreenChanges::Set(overrideSorting, value); }
    /// Whether pointers can hit this canvas at all.
    bool TakesInput() const { return takesInput; }
    void SetTakesInput(bool value) { takesInput = value; }

    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;

    /// Sizes, scales and places a root canvas over its screen or camera. This happens by itself in every frame.
    void Fit();

    /// Valid until nodes or components come, go or move in the tree.
    std::span<const Entry> Entries();

    bool IsDrawnBy(const Camera* camera) const override;
    void Submit(DrawList& list) override;
    int ExecutionOrder() const override { return -1000; }

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    void CollectEntries(const Node& node);
    void SubmitEntries(DrawList& list, std::size_t begin, std::size_t end, float parentAlpha);

    Ref<RectTransform> rectTransform;
    mutable Ref<Canvas> root;
    Ref<Camera> worldCamera;
    CanvasMode mode = CanvasMode::Overlay;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 1;
    bool overrideSorting = false;
    bool takesInput = true;

    std::vector<Entry> entries;
    std::optional<std::uint64_t> entriesVersion;
};

/// Scales the root canvas of its node so that a design of a reference size suits any screen.
class CanvasScaler final : public Component
{
public:
    enum class Fitting
    {
        /// The whole reference shows; the canvas grows beyond it on one axis.
        Expand,
        /// The canvas is never larger than the reference.
        Shrink,
        Width,
        Height,
    };

    /// The size in units that the UI is designed for, unless a template sets another; the art is drawn for it.
    static constexpr Vector2 DefaultReference{810, 1440};

    static void Describe(Type<CanvasScaler>& type);

    Vector2 ReferenceResolution() const { return reference; }
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    Vector2 reference = DefaultReference;
    Fitting fitting = Fitting::Expand;
};

} // namespace Platform
