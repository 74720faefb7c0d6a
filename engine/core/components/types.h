#pragma once

namespace OrvelEngine
{

void RegisterComponentTypes();

} // namespace OrvelEngine
