#pragma once

#include "engine/scenes/items/scene_item_abstract.h"

namespace Platform
{
class SpriteRenderer;
}

namespace OrvelEngine
{
/// An invisible rectangle: a place or an area that scripts refer to.
class SceneItemRect : public SceneItemAbstract
{
public:
    static void Describe(Platform::Type<SceneItemRect>& type);

    SceneItemType Type() const override { return SceneItemType::Rect; }
    Vector2 NativeSize() const override { return rectSize; }

private:
    Vector2 rectSize{1, 1};
};

/// A rectangle of one colour. It draws a unit square, so its node's scale is its size.
class SceneItemColorRect final : public SceneItemRect, public IColor
{
public:
    static void Describe(Platform::Type<SceneItemColorRect>& type);

    SceneItemType Type() const override { return SceneItemType::ColorRect; }
    void OrderedInit() override;

    Vector2 Size() const override { return GetNode().LocalScale().XY(); }
    Vector2 Scale() const override;
    void SetScale(Vector2 value) override { SceneItemRect::SetScale(value * NativeSize()); }
    Platform::Color Color() const override;
    void SetColor(Platform::Color value) override;

protected:
    void OnAttach() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
};
} // namespace OrvelEngine
