/*
 * Fills a row of icons with the part of the collection list that belongs to its line number, and
 * passes updates and loading results on to them. The same line can be given another number later,
 * which replaces what its icons show.
 */
#include "game/merge/collections/views/collections_line.h"

#include "platform/types/type.h"

namespace Game::Collections
{

void CollectionsLine::Describe(Type<CollectionsLine>& type)
{
    type.Base<Component>().Field("items", &CollectionsLine::items).Property("Index", &CollectionsLine::Index);
}

void CollectionsLine::AssignCollections(const std::vector<Ref<ICollection>>& collections, int lineIndex)
{
    index = lineIndex;
    auto next = static_cast<std::size_t>(lineIndex * CollectionsCount);
    for (const auto& icon : items)
    {
        ICollection* collection = next < collections.size() ? collections[next++].Get() : nullptr;
        icon->GetNode().SetActive(collection != nullptr);
        icon->AssignCollection(collection);
    }
}

void CollectionsLine::UpdateInfo()
{
    for (const auto& icon : items)
    {
        icon->UpdateInfo();
    }
}

// The collection must not be null, since an icon without a collection would match it. A result for
// a collection that has since left the line matches no icon and gives false.
bool CollectionsLine::OnLoadingDone(const ICollection* collection)
{
    for (const auto& icon : items)
    {
        if (icon->Collection() == collection)
        {
            icon->OnIconResourceLoaded();
            return true;
        }
    }
    return false;
}

void CollectionsLine::OnIconResourcesUnloaded()
{
    for (const auto& icon : items)
    {
        icon->OnIconResourceUnLoaded();
    }
}

} // namespace Game::Collections
