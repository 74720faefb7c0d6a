#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace OrvelEngine
{

class IFirstUpdateAfterEnable : public virtual Object
{
public:
    virtual void FirstUpdateAfterEnable() = 0;
};

/// Calls each object that was enabled since the last frame, once. One must be active somewhere.
class FirstUpdateEventSender final : public Component
{
public:
    static void OnEnableEvent(IFirstUpdateAfterEnable& instance);
    static void OnDisableEvent(IFirstUpdateAfterEnable& instance);

    static void Describe(Type<FirstUpdateEventSender>& type);

protected:
    void OnUpdate() override;
};

/// A component that gets `FirstUpdateAfterEnable` every time it is enabled.
class SceneComponentEx : public Component, public IFirstUpdateAfterEnable
{
protected:
    void OnEnable() override { FirstUpdateEventSender::OnEnableEvent(*this); }
    void OnDisable() override { FirstUpdateEventSender::OnDisableEvent(*this); }
};

} // namespace OrvelEngine
