/*
 * Places nodes from the layout list stored with the scene's sprite group. ApplyPosition asks
 * LayoutData for the position, which looks it up once and keeps it, then adds the node's own
 * offset. LayoutPositionSetter runs this for a whole subtree.
 */
#include "engine/scenes/base/layout_position.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/sprites/orvel_abstract_sprite.h"
#include "platform/objects/scene.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

void LayoutPosition::Describe(Type<LayoutPosition>& type)
{
    using Self = LayoutPosition;
    type.Base<Component>()
        .Field("offset", &Self::offset)
        .Property("Offset", &Self::Offset, &Self::SetOffset)
        .Property("DefaultPosition", &Self::DefaultPosition, &Self::SetDefaultPosition)
        .Property("Name", &Self::LayoutName)
        .Property("Group", &Self::Group)
        .Property("OrvelGraph", &Self::OrvelGraph)
        .Property("LayoutData", &Self::LayoutData)
        .Method("ApplyPosition", &Self::ApplyPosition, {false});
}

OrvelAbstractSprite* LayoutPosition::OrvelGraph() const
{
    return GetComponent<OrvelAbstractSprite>();
}

std::string LayoutPosition::LayoutName() const
{
    return OrvelGraph() ? OrvelGraph()->Sprite() : Name();
}

std::string LayoutPosition::Group() const
{
    return OrvelGraph() ? OrvelGraph()->Group() : GetNode().GetScene().Name();
}

std::optional<Vector2> LayoutPosition::LayoutData()
{
    if (layoutData)
    {
        return layoutData;
    }
    const auto* sprites = ResManagerProvider::Get<IGraphLayoutResource>(ResourceType::SceneSprite);
    const auto group = sprites->GetResource(GetNode().GetScene().Name());
    if (const LayoutPositions* layout = group ? group->Layout() : nullptr)
    {
        // The node's own name wins if the layout has it; otherwise the sprite's name is tried.
        // Without a sprite both are the node's name.
        if (const Vector2* position = FindValue(*layout, layout->contains(Name()) ? Name() : LayoutName()))
        {
            layoutData = *position;
        }
    }
    // A failed search is not remembered, so the next call looks again, for instance once the group
    // has its layout.
    return layoutData;
}

void LayoutPosition::ApplyPosition(bool forceApply)
{
    if (forceApply)
    {
        // Forgets the kept position, so that LayoutData reads the layout again.
        layoutData.reset();
    }
    if (const auto position = LayoutData())
    {
        // With a layout position of (100, 50) and an offset of (0, 10), the node goes to (100, 60)
        // while defaultPosition stays (100, 50). If no position is found, the node does not move.
        GetNode().SetPosition(*position + offset);
        defaultPosition = *position;
    }
    else
    {
        EngineLog.ErrorFormat("LayoutPosition: Can't get resolution info for {0} '{1}'!",
                              OrvelGraph() ? "sprite" : "object", LayoutName());
    }
}

void LayoutPositionSetter::Describe(Type<LayoutPositionSetter>& type)
{
    type.Base<Component>().Method("ApplyPositions", &LayoutPositionSetter::ApplyPositions, {false});
}

void LayoutPositionSetter::ApplyPositions(bool forceApply)
{
    // The argument true includes components on inactive nodes.
    for (LayoutPosition* position : GetNode().GetComponentsInChildren<LayoutPosition>(true))
    {
        position->ApplyPosition(forceApply);
    }
}
} // namespace OrvelEngine
