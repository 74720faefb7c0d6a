/*
 * Puts a named sprite and its material on the node's Image. The component starts dirty, and
 * OnEnable and OnUpdate apply the sprite once both its name and group are set. Material changes
 * made through ApplyMaterial are followed by the node's effects.
 */
#include "engine/ui/widgets/orvel_image.h"

#include "engine/media/effects/shader_effects_ui.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void OrvelImage::Describe(Type<OrvelImage>& type)
{
    type.Base<OrvelAbstractSprite>()
        .Property("Enabled", &OrvelImage::Enabled, &OrvelImage::SetEnabled)
        .Property("Image", &OrvelImage::GetImage)
        .Method("SetDirty", &OrvelImage::SetDirty);
}

Image& OrvelImage::GetImage() const
{
    if (!image)
    {
        // Cached on first use, hence the mutable field; even this const getter can add a
        // component.
        image = &GetNode().GetOrAddComponent<Image>();
    }
    return *image;
}

void OrvelImage::SetEnabled(bool value)
{
    Component::SetEnabled(value);
    GetImage().SetEnabled(value);
}

void OrvelImage::ApplySpriteInternal(bool /*showLog*/)
{
    // Cleared before the lookup, so a sprite that is not loaded is not searched for again every
    // frame.
    isDirty = false;
    if (const auto loaded = GetLoadedSprite())
    {
        GetImage().SetSprite(loaded->Sprite);
        ApplyMaterial();
    }
    else
    {
        ApplyDefaultSprite();
    }
}

void OrvelImage::ResetSprite()
{
    SetSpriteName({});
    SetLoadedSprite(nullptr);
    ApplyDefaultSprite();
}

void OrvelImage::ApplyDefaultSprite()
{
    GetImage().SetSprite(nullptr);
    // Names the Image's default outright, since null would select the loaded sprite's material.
    SetMaterial(Image::DefaultMaterial());
}

void OrvelImage::ApplyMaterial(std::shared_ptr<Material> material)
{
    SetMaterial(std::move(material));
    // Effects come after SetMaterial, which has just replaced the material they work over.
    if (auto* effects = GetComponent<Effects::ShaderEffectsUI>())
    {
        effects->Apply();
    }
}

std::shared_ptr<Material> OrvelImage::GetMaterial() const
{
    return GetImage().GetMaterial();
}

void OrvelImage::SetMaterial(std::shared_ptr<Material> material)
{
    GetImage().SetMaterial(material ? std::move(material) : DefaultMaterial());
}

std::shared_ptr<Material> OrvelImage::DefaultMaterial() const
{
    const auto loaded = GetLoadedSprite();
    return loaded && loaded->UiMaterial ? loaded->UiMaterial : Image::DefaultMaterial();
}

Effects::ShaderEffects* OrvelImage::Effects()
{
    GetNode().GetOrAddComponent<Effects::ShaderEffectsUI>();
    return OrvelAbstractSprite::Effects();
}

void OrvelImage::OnEnable()
{
    OrvelAbstractSprite::OnEnable();
    ApplyIfDirty();
}

void OrvelImage::OnUpdate()
{
    ApplyIfDirty();
}

bool OrvelImage::NamesSprite() const
{
    return !Sprite().empty() && !Group().empty();
}

void OrvelImage::ApplyIfDirty()
{
    // While a name is missing the flag stays set, so filling it in later still triggers the
    // lookup.
    if (isDirty && NamesSprite())
    {
        ApplySprite(true);
    }
}

} // namespace OrvelEngine::UI
