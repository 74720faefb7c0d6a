#pragma once

namespace Platform
{

void RegisterOsTypes();

} // namespace Platform
