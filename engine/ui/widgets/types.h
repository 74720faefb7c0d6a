#pragma once

namespace OrvelEngine::UI
{

void RegisterWidgetTypes();

} // namespace OrvelEngine::UI
