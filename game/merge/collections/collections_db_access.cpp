#include "game/merge/collections/collections_db_access.h"

#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"

namespace Game::Collections
{

Columns<CollectionsDbAccess::Entry> CollectionsDbAccess::Entry::ColumnNames()
{
    return {{"name", &Entry::Name}, {"data", &Entry::Data}};
}

std::string CollectionsDbAccess::Row::Load()
{
    const auto texts = TextsOf(DataRequesterLocal::Instance()->GetNamedData(queryPrefix + "GetData", name), "value");
    saved = !texts.empty();
    // A damaged save whose table keeps no key adds a row at each save, in the order written: the last one holds what
    // was saved last.
    if (texts.size() > 1)
    {
        ConsoleLogger(typeid(CollectionsDbAccess))
            .ErrorFormat("The state of '{0}' is stored {1} times: the last one written counts", name, texts.size());
    }
    return saved ? texts.back() : "{}";
}

void CollectionsDbAccess::Row::Save(const std::string& json)
{
    DataRequesterLocal::Instance()->ExecuteNamed(queryPrefix + (saved ? "SetData" : "Add"), name, json);
    saved = true;
}

std::vector<CollectionsDbAccess::Entry> CollectionsDbAccess::GetAllCollections()
{
    return DataRequesterLocal::Instance()->ReadRows<Entry>(QueriesHolder::GetQuery("CollectionsGetAll"));
}

std::vector<CollectionsDbAccess::Entry> CollectionsDbAccess::GetAllItems()
{
    return DataRequesterLocal::Instance()->ReadRows<Entry>(QueriesHolder::GetQuery("CollectionItemsGetAll"));
}

} // namespace Game::Collections
