#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace OrvelEngine
{
/// Stretches the scene item on its node over the active camera's view, each time it is switched on.
class SceneSizeFitter final : public Component
{
public:
    static void Describe(Type<SceneSizeFitter>& type);

protected:
    void OnEnable() override;
};
} // namespace OrvelEngine
