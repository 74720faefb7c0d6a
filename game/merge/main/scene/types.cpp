/*
 * Registers the scene's class with the platform's type system, in one plain function.
 */
#include "game/merge/main/scene/types.h"

#include "game/merge/main/scene/merge_game_scene.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainSceneTypes()
{
    RegisterType<MergeGameScene>();
}

} // namespace Game::MergeGames::MergeGame
