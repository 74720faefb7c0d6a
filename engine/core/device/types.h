#pragma once

namespace OrvelEngine
{

void RegisterDeviceTypes();

} // namespace OrvelEngine
