#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace OrvelEngine::Audio
{

/// The one live component of a class.
template <class T>
class SingleInstance
{
public:
    static T* Get() { return instance; }

    /// Makes `component` the instance; when there is one already, destroys the newcomer's node instead.
    static bool Claim(T& component)
    {
        if (instance && !instance->IsDestroyed())
        {
            component.GetNode().Destroy();
            return false;
        }
        instance = &component;
        return true;
    }

    static void Resign(const T& component)
    {
        if (Get() == &component)
        {
            instance = nullptr;
        }
    }

private:
    static inline Ref<T> instance;
};

} // namespace OrvelEngine::Audio
