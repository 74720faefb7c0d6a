/*
 * Resolves sorting layer names to ids, registers the sortable fields and counts the live sorting
 * groups.
 */
#include "platform/graphics/sorting.h"

#include <algorithm>

#include "platform/types/type.h"

namespace Platform
{
namespace
{

// Raised and lowered by SortingGroup's constructor and destructor, so AnyExists needs no search.
int groupCount = 0;

} // namespace

const std::vector<std::string>& SortingLayers::Names()
{
    static const std::vector<std::string> names{"Default", "SceneMain", "SceneTop", "UI", "OverUI"};
    return names;
}

int SortingLayers::IdOf(std::string_view name)
{
    const auto found = std::ranges::find(Names(), name);
    // An unknown name gives the same id as "Default", so the two can't be told apart afterwards.
    return found != Names().end() ? static_cast<int>(found - Names().begin()) : 0;
}

void Sortable::Describe(Type<Sortable>& type)
{
    type.Base<Component>()
        .Field("sortingLayer", &Sortable::SortingLayerName, &Sortable::SetSortingLayerName)
        .Field("sortingOrder", &Sortable::SortingOrder, &Sortable::SetSortingOrder);
}

void SortingGroup::Describe(Type<SortingGroup>& type)
{
    type.Base<Sortable>();
}

SortingGroup::SortingGroup()
{
    ++groupCount;
}

SortingGroup::~SortingGroup()
{
    --groupCount;
}

bool SortingGroup::AnyExists()
{
    return groupCount > 0;
}

} // namespace Platform
