#pragma once

namespace OrvelEngine::Video
{

void RegisterVideoTypes();

} // namespace OrvelEngine::Video
