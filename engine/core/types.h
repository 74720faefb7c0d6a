#pragma once

namespace OrvelEngine
{

void RegisterCoreTypes();

} // namespace OrvelEngine
