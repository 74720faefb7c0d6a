#pragma once

namespace OrvelEngine
{

void RegisterDebugConsoleTypes();

} // namespace OrvelEngine
