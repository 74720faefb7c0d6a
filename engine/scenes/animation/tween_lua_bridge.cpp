/*
 * Offers scripts one named tween starter per value type, each bound to an instance of the
 * template.
 */
#include "engine/scenes/animation/tween_lua_bridge.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
void TweenLuaBridge::Describe(Type<TweenLuaBridge>& type)
{
    type.StaticMethod("valueFloat", &Start<float>)
        .StaticMethod("valueVector2", &Start<Vector2>)
        .StaticMethod("valueColor", &Start<Color>);
}
} // namespace OrvelEngine
