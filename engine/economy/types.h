#pragma once

namespace OrvelEngine
{

void RegisterEconomyTypes();

} // namespace OrvelEngine
