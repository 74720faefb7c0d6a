#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace OrvelEngine
{
/// On the root of every content scene. It switches the root off before any other component is created, so that the
/// scene manager can load the scene's resources first.
class ScenesManagerHelperBegin final : public Component
{
public:
    static void Describe(Type<ScenesManagerHelperBegin>& type);

    int ExecutionOrder() const override { return -32000; }

protected:
    void OnCreate() override;
};

/// On the root of every content scene. It tells the scene manager when all other components have started.
class ScenesManagerHelperEnd final : public Component
{
public:
    static void Describe(Type<ScenesManagerHelperEnd>& type);

    int ExecutionOrder() const override { return 32000; }

protected:
    void OnStart() override;
};
} // namespace OrvelEngine
