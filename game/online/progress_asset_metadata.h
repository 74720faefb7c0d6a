#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/object.h"

#include <cstdint>

namespace Game::Cloud::Models
{

/// What a cloud copy of the progress shows before it is chosen.
struct ProgressAssetMetadata
{
    std::int32_t Level = 0;
    std::int64_t Diamonds = 0;
    std::int64_t Gold = 0;

    static void Describe(Type<ProgressAssetMetadata>& type);
};

} // namespace Game::Cloud::Models
