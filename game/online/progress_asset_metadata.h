#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"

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
    /// The "meta" object of a stored copy: "level", "diamonds" and "gold".
    void MapJson(JsonMapper& json);
};

} // namespace Game::Cloud::Models
