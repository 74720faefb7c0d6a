/*
 * Gathers the enabled drawables that a camera draws, gives each a run of keys in one shared list,
 * and sorts the runs lexicographically. Entries hold indices rather than pointers into that list,
 * because it may move in memory while it grows.
 */
#include "platform/graphics/render/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/drawable.h"

namespace Platform
{

std::span<Drawable* const> DrawOrder::For(const Camera* camera)
{
    keys.clear();
    entries.clear();
    for (Drawable* drawable : Drawable::All())
    {
        if (drawable->IsActiveAndEnabled() && drawable->IsDrawnBy(camera))
        {
            AddEntry(*drawable);
        }
    }
    std::ranges::sort(entries, [this](const Entry& a, const Entry& b) {
        const Key* all = keys.data();
        return std::lexicographical_compare(all + a.firstKey, all + a.endKey, all + b.firstKey, all + b.endKey);
    });
    sorted.resize(entries.size());
    std::ranges::transform(entries, sorted.begin(), &Entry::drawable);
    return sorted;
}

void DrawOrder::AddEntry(Drawable& drawable)
{
    const std::size_t firstKey = keys.size();
    AddKey(drawable);
    if (SortingGroup::AnyExists())
    {
        for (const Node* node = &drawable.GetNode(); node; node = node->Parent())
        {
            if (const SortingGroup* group = node->GetComponent<SortingGroup>(); group && group->IsActiveAndEnabled())
            {
                AddKey(*group);
            }
        }
        // The keys were added from the drawable outwards, so [own, inner, outer] becomes [outer,
        // inner, own].
        std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(firstKey), keys.end());
    }
    entries.push_back({&drawable, firstKey, keys.size()});
}

void DrawOrder::AddKey(const Sortable& sortable)
{
    const float z = sortable.GetNode().Position().z;
    // A z of 5 gives -5 and sorts before a z of 1, so the farther is drawn first. A NaN is
    // unordered against every number and would break the ordering that the sort requires.
    keys.push_back({sortable.SortingLayerId(), sortable.SortingOrder(), std::isnan(z) ? 0 : -z, sortable.Id()});
}

} // namespace Platform
