#pragma once

#include "engine/core/vocabulary.h"

namespace OrvelEngine::ResourceSystem
{

/// The kind of a resource, which selects its manager. The names are the keys of the catalogue's path table.
enum class ResourceType
{
    Anim = 0,
    UISprite = 2,
    SceneSprite = 3,
    Sprite = 4,
    Video = 5,
    Audio = 6,
    ParticleSprite = 7,
};

/// Whether a catalogue group is needed from the start or can be fetched later.
enum class ResourceCategory
{
    Base = 0,
    Additional = 1,
};

} // namespace OrvelEngine::ResourceSystem
