#pragma once

namespace Platform
{

/// Makes the types of this layer, and of those below it, known to templates and scripts. May be called again.
void RegisterPlatformTypes();

} // namespace Platform
