/*
 * Looks up the scene manager once, when the component is created, and captures it in the listener
 * that sends each click on the node's button one scene back.
 */
#include "game/scenes/back_button_handler.h"

#include "engine/core/container.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game
{
void BackButtonHandler::Describe(Type<BackButtonHandler>& type)
{
    type.Base<Component>();
}

void BackButtonHandler::OnCreate()
{
    const Ref<IScenesManager> scenes = Container::Get<IScenesManager>();
    Ref(GetComponent<Button>())->OnClick.AddListener(this, [scenes] { scenes->SwitchSceneBackward(); });
}
} // namespace Game
