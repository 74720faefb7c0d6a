#include "platform/app/types.h"

namespace Platform
{

void RegisterPlatformTypes() {}

} // namespace Platform
