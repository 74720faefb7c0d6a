/*
 * Puts the loaded sprite into the node's SpriteRenderer, or empties the renderer when nothing is
 * loaded. ApplySprite adds warnings and leaves the work to the base class, while
 * ApplySpriteInternal chooses between the sprite and ApplyDefaultSprite.
 */
#include "engine/scenes/sprites/orvel_sprite.h"

#include "engine/core/logger.h"
#include "platform/graphics/sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void OrvelSprite::Describe(Type<OrvelSprite>& type)
{
    type.Base<OrvelAbstractSprite>().Property("IsRotated", &OrvelSprite::IsRotated);
}

void OrvelSprite::ApplySprite(bool showLog)
{
    if (showLog && !NamesSprite())
    {
        EngineLog.WarningFormat("Sprite name is empty in '{0}' game object!", Name());
        if (Group().empty())
        {
            EngineLog.WarningFormat("Group name is empty in '{0}' game object!", Name());
        }
    }
    OrvelAbstractSprite::ApplySprite(showLog);
}

bool OrvelSprite::IsRotated() const
{
    const auto& shown = GetRenderer().GetSprite();
    // A sprite whose bounds start at x = -2 counts as rotated, one that starts at 0 does not.
    return !shown || shown->Bounds().x < 0;
}

void OrvelSprite::ApplySpriteInternal(bool)
{
    if (!GetLoadedSprite())
    {
        ApplyDefaultSprite();
        return;
    }
    GetRenderer().SetSprite(EngineSprite());
    ApplyMaterial();
}

void OrvelSprite::ApplyDefaultSprite()
{
    GetRenderer().SetSprite(nullptr);
    GetRenderer().SetSize({});
}
} // namespace OrvelEngine
