/*
 * Tells the type registry about the graphics types. Each Describe overload lists the properties by
 * which one type can be read by name, and RegisterGraphicsTypes registers those types along with
 * cameras, renderers and particle systems in a single call.
 */
#include "platform/graphics/types.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/types/type.h"

namespace Platform
{

void Describe(Type<Screen>& type)
{
    // Screen is reached through static functions, so these properties need no instance. A property
    // given a getter alone offers no way to write it; TargetFrameRate passes a setter too, and so
    // is the one here that can be changed.
    type.StaticProperty("Width", &Screen::Width)
        .StaticProperty("Height", &Screen::Height)
        .StaticProperty("Dpi", &Screen::Dpi)
        .StaticProperty("TargetFrameRate", &Screen::TargetFrameRate, &Screen::SetTargetFrameRate);
}

void Describe(Type<Texture>& type)
{
    type.Property("Name", &Texture::Name).Property("Width", &Texture::Width).Property("Height", &Texture::Height);
}

void Describe(Type<Sprite>& type)
{
    type.Property("Name", &Sprite::Name)
        .Property("Texture", &Sprite::GetTexture)
        .Property("Size", &Sprite::Size)
        .Property("Bounds", &Sprite::Bounds);
}

void Describe(Type<Material>& type)
{
    type.Property("Name", &Material::Name);
}

void RegisterGraphicsTypes()
{
    RegisterType<Screen>();
    RegisterType<Texture>();
    RegisterType<Sprite>();
    RegisterType<Material>();
    RegisterType<CameraClear>();
    RegisterType<Camera>();
    RegisterType<SortingGroup>();
    RegisterType<SpriteDrawMode>();
    RegisterType<SpriteRenderer>();
    RegisterType<MeshRenderer>();
    RegisterType<ParticleRenderMode>();
    RegisterType<ParticleSystem>();
    RegisterType<ParticleRenderer>();
}

} // namespace Platform
