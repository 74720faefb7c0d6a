/*
 * Registers the models, the manager and the views of the collections with the type system in a
 * single call.
 */
#include "game/merge/collections/types.h"

#include "game/merge/collections/collections_manager.h"
#include "game/merge/collections/views/collection_item_stars_handler.h"
#include "game/merge/collections/views/collection_item_view.h"
#include "game/merge/collections/views/collections_scroll_handler.h"
#include "game/merge/collections/views/item_card_badge.h"
#include "platform/types/type.h"

namespace Game::Collections
{

void RegisterCollectionTypes()
{
    // `ICollectionsManager` has a `Describe` as well but is not in this list; `CollectionsManager`
    // names it as its base.
    RegisterType<Collection>();
    RegisterType<CollectionIcon>();
    RegisterType<CollectionItem>();
    RegisterType<CollectionItemStarsHandler>();
    RegisterType<CollectionItemView>();
    RegisterType<CollectionsLine>();
    RegisterType<CollectionsManager>();
    RegisterType<CollectionsOptimizedScrollView>();
    RegisterType<CollectionsScrollHandler>();
    RegisterType<ItemCardBadge>();
}

} // namespace Game::Collections
