#pragma once

namespace OrvelEngine
{

/// Makes the types of this layer, and of those below it, known to templates and scripts. May be called again.
void RegisterEngineTypes();

} // namespace OrvelEngine
