#pragma once

#include "platform/core/screen_changes.h"
#include "platform/graphics/draw_list.h"
#include "platform/graphics/mesh.h"
#include "platform/math/color.h"
#include "platform/ui/ui_component.h"

#include <memory>
#include <utility>

namespace Platform
{

class Camera;

/// A component beside a graphic that may replace the material it is drawn with. All are asked, in their order on the
/// node and enabled or not, after Graphic::SetMaterialDirty.
class IMaterialModifier : public virtual Object
{
public:
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

/// A component that can refuse hits on its node and on those below it.
class IRaycastFilter : public virtual Object
{
public:
    /// `camera` is null on an overlay.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) = 0;
};

/// Something that a canvas draws in a node's rectangle and that pointers can hit. A node has at most one.
class Graphic : public UiComponent
{
public:
    static void Describe(Type<Graphic>& type);

    /// Makes the material requests that are due; part of every frame's layout.
    static void RebuildDirtyMaterials();
    static bool IsRebuilding();

    Color GetColor() const { return color; }
    void SetColor(Color value) { ScreenChanges::Set(color, value); }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { ScreenChanges::Set(color.a, value); }

    /// A second colour that multiplies the first. State transitions use it, and leave the first to its owner.
    Color RenderColor() const { return renderColor; }
    void SetRenderColor(Color value) { CrossFadeColor(value, 0); }
    /// These move the render colour; a duration of 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = false);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// The rectangle in which pointers hit, in the node's space.
    Rect HitRect() const;

    static const std::shared_ptr<Material>& DefaultMaterial();
    /// The material that was set, else the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return material ? material : DefaultMaterial(); }
    void SetMaterial(std::shared_ptr<Material> value);
    /// The material after its modifiers.
    const std::shared_ptr<Material>& MaterialForRendering();
    virtual const Texture* MainTexture() const { return nullptr; }

    void SetMaterialDirty();
    virtual void SetVerticesDirty()
    {
        meshIsStale = true;
        ScreenChanges::Mark();
    }

    /// The mesh after its modifiers, rebuilt first when it is out of date.
    const Mesh& GetMesh();
    /// This graphic as it is drawn, faded by `alpha`.
    DrawItem MakeDrawItem(float alpha);
    virtual void Submit(DrawList& list, float alpha);

protected:
    /// Fills the emptied mesh, in white: colours are applied when it is drawn. By default, the rectangle.
    virtual void PopulateMesh(Mesh& target);
    void ApplyMeshModifiers(Mesh& target);

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnRectChanged() override;

private:
    struct Fade
    {
        Color target;
        float remaining = 0;
        bool ignoreTimeScale = false;
    };

    Color color = Color::White();
    Color renderColor = Color::White();
    Fade fade;
    bool raycastTarget = true;
    float hitMargin = 0;
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> modifiedMaterial;
    bool materialIsStale = true;
    Mesh mesh;
    bool meshIsStale = true;
};

/// Changes the mesh of the graphic on its node while it is enabled.
class MeshModifier : public UiComponent
{
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    /// Call this when a setting changes.
    void SetVerticesDirty();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
