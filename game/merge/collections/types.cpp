#include "game/merge/collections/types.h"

#include "game/merge/collections/collections_manager.h"
#include "platform/types/type.h"

namespace Game::Collections
{

void RegisterCollectionTypes()
{
    RegisterType<Collection>();
    RegisterType<CollectionItem>();
    RegisterType<CollectionsManager>();
}

} // namespace Game::Collections
