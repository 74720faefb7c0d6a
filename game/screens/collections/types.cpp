/*
 * Registers the collections scene and its three windows in one call, so that a caller needs none
 * of their headers.
 */
#include "game/screens/collections/types.h"

#include "game/screens/collections/collection_windows.h"
#include "game/screens/collections/collections_scene.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterCollectionScreenTypes()
{
    RegisterType<Collections::CollectionsScene>();
    RegisterType<Windows::WinCollection>();
    RegisterType<Windows::WinCollectionCompleted>();
    RegisterType<Windows::WinCollectionItem>();
}

} // namespace Game
