/*
 * Keeps the mesh and material of a canvas graphic, and rebuilds them only after they were marked
 * stale. A stale mesh waits for the next GetMesh; a stale material is also queued for
 * RebuildDirtyMaterials, unless MaterialForRendering is called sooner. MakeDrawItem brings both
 * together with the transform, texture and tint. Modifiers on the same node run after the
 * graphic's own content is made.
 */
#include "platform/ui/canvas/graphic.h"

#include "platform/core/screen_changes.h"
#include "platform/graphics/material.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

namespace Platform
{

namespace
{

std::vector<Ref<Graphic>> awaitingMaterial;
bool rebuilding = false;

} // namespace

void Graphic::Describe(Type<Graphic>& type)
{
    type.Base<UiComponent>()
        .Field("color", &Graphic::color)
        .Field("raycast", &Graphic::raycastTarget)
        .Field("hitMargin", &Graphic::hitMargin)
        .Property("Alpha", &Graphic::Alpha, &Graphic::SetAlpha)
        .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha, {false});
}

void Graphic::RebuildDirtyMaterials()
{
    // What is marked meanwhile waits for the next frame.
    const auto due = std::ssize(awaitingMaterial);
    rebuilding = true;
    for (std::ptrdiff_t i = 0; i < due; ++i)
    {
        // A graphic may be gone or disabled since it was queued; enabling queues it again.
        if (Graphic* graphic = awaitingMaterial[i]; graphic && graphic->IsActiveAndEnabled())
        {
            Guarded([&] { graphic->MaterialForRendering(); });
        }
    }
    rebuilding = false;
    awaitingMaterial.erase(awaitingMaterial.begin(), awaitingMaterial.begin() + due);
}

bool Graphic::IsRebuilding()
{
    return rebuilding;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale)
{
    // Replaces a running fade and starts from the colour shown now. An inactive graphic takes the
    // target at once instead of waiting for updates.
    fade = {target, IsActiveAndEnabled() ? duration : 0, ignoreTimeScale};
    if (fade.remaining <= 0)
    {
        ScreenChanges::Set(renderColor, target);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The other channels stay as they are at this moment, even if a running fade was moving them.
    CrossFadeColor(renderColor.WithAlpha(alpha), duration, ignoreTimeScale);
}

Rect Graphic::HitRect() const
{
    const Vector2 margin{hitMargin, hitMargin};
    const Rect& rect = GetRectTransform().LocalRect();
    // A margin of 10 turns a rectangle of 100 by 50 into 120 by 70.
    return Rect::FromCorners(rect.Min() - margin, rect.Max() + margin);
}

const std::shared_ptr<Material>& Graphic::DefaultMaterial()
{
    static const std::shared_ptr<Material> builtIn = Material::BuiltIn("UI");
    return builtIn;
}

void Graphic::SetMaterial(std::shared_ptr<Material> value)
{
    if (value == material)
    {
        return;
    }
    material = std::move(value);
    SetMaterialDirty();
}

const std::shared_ptr<Material>& Graphic::MaterialForRendering()
{
    // The flag is cleared before the modifiers run, so a SetMaterialDirty from one of them is not
    // lost.
    if (std::exchange(materialIsStale, false))
    {
        modifiedMaterial = GetMaterial();
        const auto& components = GetNode().Components();
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            if (auto* modifier = dynamic_cast<IMaterialModifier*>(components[i].get()))
            {
                // The modifier gets a copy of the pointer, so its base stays alive even if
                // modifiedMaterial is reset during the call.
                modifiedMaterial = modifier->GetModifiedMaterial(std::shared_ptr(modifiedMaterial));
            }
        }
    }
    return modifiedMaterial;
}

void Graphic::SetMaterialDirty()
{
    ScreenChanges::Mark();
    // Queued only when the material turns stale, so repeated calls do not add it again.
    if (!std::exchange(materialIsStale, true) && IsActiveAndEnabled())
    {
        awaitingMaterial.emplace_back(this);
    }
}

const Mesh& Graphic::GetMesh()
{
    if (std::exchange(meshIsStale, false))
    {
        mesh.Clear();
        // An empty rectangle adds nothing of its own, but the modifiers still run on the empty
        // mesh.
        if (!GetRectTransform().LocalRect().IsEmpty())
        {
            PopulateMesh(mesh);
        }
        ApplyMeshModifiers(mesh);
    }
    return mesh;
}

DrawItem Graphic::MakeDrawItem(float alpha)
{
    Color tint = color * renderColor;
    tint.a *= alpha;
    return {&GetMesh(), GetNode().LocalToWorld(), MainTexture(), MaterialForRendering().get(), tint};
}

void Graphic::Submit(DrawList& list, float alpha)
{
    list.Add(MakeDrawItem(alpha));
}

void Graphic::PopulateMesh(Mesh& target)
{
    target.AddQuad(GetRectTransform().LocalRect(), {0, 0, 1, 1});
}

void Graphic::ApplyMeshModifiers(Mesh& target)
{
    for (const auto& component : GetNode().Components())
    {
        if (auto* modifier = dynamic_cast<MeshModifier*>(component.get()); modifier && modifier->IsActiveAndEnabled())
        {
            modifier->ModifyMesh(target);
        }
    }
}

void Graphic::OnEnable()
{
    UiComponent::OnEnable();
    OnRectChanged();
    materialIsStale = true;
    awaitingMaterial.emplace_back(this);
}

void Graphic::OnUpdate()
{
    if (fade.remaining <= 0)
    {
        return;
    }
    const float step = fade.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Each step covers its share of the time left, which keeps the pace even: with 1 second left
    // and steps of 0.25, the shares are 1/4, 1/3 and 1/2, and the last step sets the target
    // exactly.
    renderColor = step < fade.remaining ? Lerp(renderColor, fade.target, step / fade.remaining) : fade.target;
    fade.remaining -= step;
    ScreenChanges::Mark();
}

void Graphic::OnDisable()
{
    if (fade.remaining > 0)
    {
        // No fade is left half done: this sets the target and ends the fade.
        SetRenderColor(fade.target);
    }
    // Enabling builds it again, and a hidden graphic must not keep the textures of a material it no longer has.
    modifiedMaterial = nullptr;
    materialIsStale = true;
    UiComponent::OnDisable();
}

void Graphic::OnRectChanged()
{
    SetVerticesDirty();
}

void MeshModifier::SetVerticesDirty()
{
    if (auto* graphic = GetComponent<Graphic>())
    {
        graphic->SetVerticesDirty();
    }
}

void MeshModifier::OnEnable()
{
    UiComponent::OnEnable();
    SetVerticesDirty();
}

void MeshModifier::OnDisable()
{
    // ApplyMeshModifiers skips disabled modifiers, so the rebuilt mesh is without this one's
    // changes.
    SetVerticesDirty();
    UiComponent::OnDisable();
}

} // namespace Platform
