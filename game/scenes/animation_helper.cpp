/*
 * Plays a scene item's found effect as two tweens of equal length, scale and alpha, both grouped
 * under the item; the Ex variant only adapts the completion callback.
 */
#include "game/scenes/animation_helper.h"

#include "platform/objects/node.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

namespace Game::Helpers
{
namespace
{
constexpr float FoundSeconds = 1;
// Added to the current scale, not multiplied: 0.5 grows to 1.5.
constexpr Vector2 FoundGrowth{1, 1};
} // namespace

void AnimationHelper::Describe(Type<AnimationHelper>& type)
{
    type.StaticMethod("ItemFoundAnim", &ItemFoundAnim).StaticMethod("ItemFoundAnimEx", &ItemFoundAnimEx);
}

void AnimationHelper::ItemFoundAnim(IAnimationHandler& handler, ISceneItem& item, AnimationGroupCallback onComplete)
{
    // Throws std::bad_cast for an item that is no IColor, before either tween is registered.
    auto& color = dynamic_cast<IColor&>(item);
    const Callback<void(Vector2)> grow(&item, [&item, center = item.CenterPosition()](Vector2 scale) {
        item.SetScale(scale);
        // Restores the centre captured at the start, after each scale change.
        item.SetCenterPosition(center);
    });
    const Callback<void(float)> fade(&color, &IColor::SetAlpha);

    const Node* node = &item.SceneObject();
    handler.RegisterEx(Tween::Value(node, item.Scale(), item.Scale() + FoundGrowth, FoundSeconds, grow), &item,
                       std::move(onComplete));
    // Passes no callback, as the growth tween already carries onComplete.
    handler.RegisterEx(Tween::Value(node, color.Alpha(), 0.0f, FoundSeconds, fade), &item, nullptr);
}

void AnimationHelper::ItemFoundAnimEx(IAnimationHandler& handler, ISceneItem& item,
                                      Callback<void(ISceneItem*, bool)> onComplete)
{
    ItemFoundAnim(handler, item,
                  [onComplete, found = Ref(&item)](const Value&, bool forced) { onComplete(found, forced); });
}
} // namespace Game::Helpers
