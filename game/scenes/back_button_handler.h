#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

namespace Game
{
/// Makes the button on its node go back to the scene that the current one was entered from.
class BackButtonHandler final : public Component
{
public:
    static void Describe(Type<BackButtonHandler>& type);

protected:
    void OnCreate() override;
};
} // namespace Game
