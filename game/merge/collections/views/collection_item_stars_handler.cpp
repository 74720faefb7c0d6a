/*
 * Draws a card's stars by switching nodes on and off, with one full and one empty node for each
 * slot. The base class supplies the count and the value, and the value fills either all the stars
 * or none.
 */
#include "game/merge/collections/views/collection_item_stars_handler.h"

#include "platform/types/type.h"

#include <stdexcept>

namespace Game::Collections
{

void CollectionItemStarsHandler::Describe(Type<CollectionItemStarsHandler>& type)
{
    using Self = CollectionItemStarsHandler;
    type.Base<MultipleLayoutsProgressAbstract>()
        .Field("starsObjects", &Self::starsObjects)
        .Field("starsInactive", &Self::starsInactive)
        .Field("starsActive", &Self::starsActive);
}

void CollectionItemStarsHandler::UpdateValue()
{
    const bool full = NormalizedValue() > 0;
    for (std::size_t slot = 0; static_cast<int>(slot) < ObjCount(); ++slot)
    {
        // `at` throws when a list has fewer nodes than there are slots, so the three lists must be
        // equally long.
        starsActive.at(slot)->SetActive(full);
        starsInactive.at(slot)->SetActive(!full);
    }
}

void CollectionItemStarsHandler::SetObjActive(int index, bool active)
{
    starsObjects.at(static_cast<std::size_t>(index))->SetActive(active);
}

void CollectionItemStarsHandler::SetObjValue(int, float)
{
    // `UpdateValue` switches the stars itself and has no use for values of single slots.
    throw std::logic_error("The stars of a card have no values of their own.");
}

} // namespace Game::Collections
