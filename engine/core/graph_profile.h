#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Texture formats. A name is also the format's tag in pack names and the extension of its texture files.
enum class GraphResourcesFormats
{
    none = -1,
    png = 0,
    dxt = 1,
    pvr = 2,
    etc = 3,
    jng = 4,
    webp = 5,
};

/// One combination of texture format and pixel density in which the art is shipped.
struct GraphProfile
{
    std::string Name;
    GraphResourcesFormats Format = GraphResourcesFormats::none;
    /// The screen size the art was drawn for, in pixels.
    Vector2 Resolution;
    /// Texture pixels per world unit.
    int Ppu = 1;
};

struct GraphProfilesConsts
{
    static const GraphProfile Dxt1X, Etc1X, Jng1X, Pvr1X, Webp1X;
    static const GraphProfile Dxt2X, Etc2X, Jng2X, Pvr2X, Webp2X;

    static const std::vector<GraphProfile> ProfilesForAndroid;
    /// The profiles a device may choose from. The first is the low-memory choice and the fallback.
    static const std::vector<GraphProfile>& ProfilesList;
};

} // namespace OrvelEngine::ResourceSystem
