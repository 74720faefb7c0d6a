#pragma once

namespace OrvelEngine::UI
{

void RegisterHudTypes();

} // namespace OrvelEngine::UI
