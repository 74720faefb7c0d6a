/*
 * Gives a rectangle its size from a described field, and draws the coloured kind as a white
 * one-by-one sprite tinted by the renderer's colour. OnAttach must come before OrderedInit, which
 * uses the renderer.
 */
#include "engine/scenes/items/scene_item_rect.h"

#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/texture.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void SceneItemRect::Describe(Platform::Type<SceneItemRect>& type)
{
    type.Base<SceneItemAbstract>().Field("rectSize", &SceneItemRect::rectSize);
}

void SceneItemColorRect::Describe(Platform::Type<SceneItemColorRect>& type)
{
    type.Base<SceneItemRect>().Base<IColor>();
}

void SceneItemColorRect::OnAttach()
{
    SceneItemRect::OnAttach();
    spriteRenderer = &GetNode().GetOrAddComponent<SpriteRenderer>();
}

void SceneItemColorRect::OrderedInit()
{
    SceneItemRect::OrderedInit();
    spriteRenderer->SetSprite(std::make_shared<Sprite>(Texture::White(), Rect{0, 0, 1, 1}, Vector2{0, 0}));
}

Vector2 SceneItemColorRect::Scale() const
{
    // Undoes the multiplication in SetScale: with a rectSize of 200 by 50 and a node scale of 400
    // by 100, the result is 2 by 2. Neither side of rectSize may be zero.
    return {Size().x / NativeSize().x, Size().y / NativeSize().y};
}

Color SceneItemColorRect::Color() const
{
    return spriteRenderer->GetColor();
}

void SceneItemColorRect::SetColor(Platform::Color value)
{
    spriteRenderer->SetColor(value);
}
} // namespace OrvelEngine
