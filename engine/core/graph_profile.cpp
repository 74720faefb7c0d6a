#include "engine/core/graph_profile.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

GraphProfile MakeProfile(const char* name, GraphResourcesFormats format, int ppu)
{
    const Vector2 baseResolution(1024, 768);
    return {name, format, baseResolution * static_cast<float>(ppu), ppu};
}

} // namespace

using enum GraphResourcesFormats;

const GraphProfile GraphProfilesConsts::Dxt1X = MakeProfile("dxt 1x", dxt, 1);
const GraphProfile GraphProfilesConsts::Etc1X = MakeProfile("etc 1x", etc, 1);
const GraphProfile GraphProfilesConsts::Jng1X = MakeProfile("jng 1x", jng, 1);
const GraphProfile GraphProfilesConsts::Pvr1X = MakeProfile("pvr 1x", pvr, 1);
const GraphProfile GraphProfilesConsts::Webp1X = MakeProfile("webp 1x", webp, 1);
const GraphProfile GraphProfilesConsts::Dxt2X = MakeProfile("dxt 2x", dxt, 2);
const GraphProfile GraphProfilesConsts::Etc2X = MakeProfile("etc 2x", etc, 2);
const GraphProfile GraphProfilesConsts::Jng2X = MakeProfile("jng 2x", jng, 2);
const GraphProfile GraphProfilesConsts::Pvr2X = MakeProfile("pvr 2x", pvr, 2);
const GraphProfile GraphProfilesConsts::Webp2X = MakeProfile("webp 2x", webp, 2);

const std::vector<GraphProfile> GraphProfilesConsts::ProfilesForAndroid = {Etc1X, Etc2X};
const std::vector<GraphProfile>& GraphProfilesConsts::ProfilesList = ProfilesForAndroid;

} // namespace OrvelEngine::ResourceSystem
