#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/types/type.h"

namespace OrvelEngine::ResourceSystem
{

/// A marker that a scene may carry ahead of all its other components. It does nothing at run time.
class AppResourcesLeakDetector final : public Component
{
public:
    static void Describe(Type<AppResourcesLeakDetector>& type) { type.Base<Component>(); }

    int ExecutionOrder() const override { return -32000; }
};

} // namespace OrvelEngine::ResourceSystem
