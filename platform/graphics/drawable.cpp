/*
 * Keeps a list of the existing drawables, in which each knows its own index, so that one can leave
 * without a search.
 */
#include "platform/graphics/drawable.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/types/type.h"

namespace Platform
{
namespace
{

std::vector<Drawable*>& Drawables()
{
    static auto& drawables = *new std::vector<Drawable*>;
    return drawables;
}

} // namespace

void Drawable::Describe(Type<Drawable>& type)
{
    type.Base<Sortable>();
}

Drawable::Drawable() : indexInAll(Drawables().size())
{
    Drawables().push_back(this);
}

Drawable::~Drawable()
{
    // The last entry fills the gap, which changes the order: of three, destroying index 0 moves
    // entry 2 there. If this is the last, both writes change nothing.
    Drawable* last = Drawables().back();
    last->indexInAll = indexInAll;
    Drawables()[indexInAll] = last;
    Drawables().pop_back();
}

const std::vector<Drawable*>& Drawable::All()
{
    return Drawables();
}

bool Drawable::IsDrawnBy(const Camera* camera) const
{
    // Without a camera, as for the overlay, the answer is false.
    return camera && camera->SeesLayer(GetNode().Layer());
}

void Renderer::Describe(Type<Renderer>& type)
{
    type.Base<Drawable>().Field("material", &Renderer::material);
}

} // namespace Platform
