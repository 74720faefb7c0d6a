#pragma once

#include "game/merge/collections/views/collection_icon.h"

namespace Game::Collections
{

/// One line of the list of collections.
class CollectionsLine final : public Component
{
public:
    static constexpr int CollectionsCount = 3;
    static constexpr int NoIndex = -1;

    static void Describe(Type<CollectionsLine>& type);

    const std::vector<Ref<CollectionIcon>>& Items() const { return items; }
    /// The number of the line on show.
    int Index() const { return index; }
    void ResetIndex() { index = NoIndex; }

    /// Shows the line of that number. Icons beyond the end of the list are switched off.
    void AssignCollections(const std::vector<Ref<ICollection>>& collections, int lineIndex);
    void UpdateInfo();
    /// False when no icon of this line shows the collection.
    bool OnLoadingDone(const ICollection* collection);
    void OnIconResourcesUnloaded();

private:
    std::vector<Ref<CollectionIcon>> items;
    int index = NoIndex;
};

} // namespace Game::Collections
