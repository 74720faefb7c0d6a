#pragma once

namespace OrvelEngine
{
/// Makes the scene classes known to templates and scripts.
void RegisterScenesTypes();
} // namespace OrvelEngine
