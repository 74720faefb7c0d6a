#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/items/scene_item.h"

namespace Game::Helpers
{
/// Ready-made animations of scene items.
class AnimationHelper
{
public:
    static void Describe(Type<AnimationHelper>& type);

    /// The item, which must be an IColor, grows about its centre and fades out. It is its own grouping object.
    static void ItemFoundAnim(IAnimationHandler& handler, ISceneItem& item, AnimationGroupCallback onComplete);
    static void ItemFoundAnimEx(IAnimationHandler& handler, ISceneItem& item,
                                Callback<void(ISceneItem*, bool forced)> onComplete);
};
} // namespace Game::Helpers
