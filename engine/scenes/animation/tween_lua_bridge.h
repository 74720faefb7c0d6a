#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/node.h"
#include "platform/tweens/tween.h"

namespace OrvelEngine
{
/// Value tweens for scripts. Each ends with `node`.
class TweenLuaBridge
{
public:
    static void Describe(Type<TweenLuaBridge>& type);

    template <class T>
    static Tween Start(Node& node, Callback<void(T)> onUpdate, T from, T to, float time)
    {
        return Tween::Value(&node, from, to, time, std::move(onUpdate));
    }
};
} // namespace OrvelEngine
