#pragma once

#include "engine/core/components/component_init_order.h"
#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
class SceneBase;

/// A component that is told its scene in the first phase, whether its node is switched on or not.
class IRequireSceneInstance : public virtual Object
{
public:
    virtual void SetSceneInstance(SceneBase& scene) = 0;
};
} // namespace OrvelEngine
