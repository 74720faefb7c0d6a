#pragma once

#include "engine/scenes/base/component_init_order.h"
#include "platform/objects/component.h"

#include <optional>
#include <string>

namespace OrvelEngine
{
class OrvelAbstractSprite;

/// Moves its node to where the layout list of the scene's sprite group puts the node's name, or else its sprite's.
class LayoutPosition final : public Component
{
public:
    static void Describe(Type<LayoutPosition>& type);

    /// The layout position that was last applied, without the offset.
    Vector2 DefaultPosition() const { return defaultPosition; }
    void SetDefaultPosition(Vector2 value) { defaultPosition = value; }
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value) { offset = value; }

    OrvelAbstractSprite* OrvelGraph() const;
    /// The sprite's name and group, else the node's name and its scene's.
    std::string LayoutName() const;
    std::string Group() const;

    /// Kept once found, until a forced apply.
    std::optional<Vector2> LayoutData();
    void ApplyPosition(bool forceApply = false);

private:
    Vector2 offset;
    Vector2 defaultPosition;
    std::optional<Vector2> layoutData;
};

/// On a scene's root: applies every LayoutPosition at or below it before the scene's items are initialised.
class LayoutPositionSetter final : public Component, public IComponentInitOrder
{
public:
    static void Describe(Type<LayoutPositionSetter>& type);

    InitOrderList Order() const override { return InitOrderList::LayoutPositionSetter; }
    void OrderedInit() override { ApplyPositions(false); }
    void ApplyPositions(bool forceApply);
};
} // namespace OrvelEngine
