#pragma once

namespace OrvelEngine
{

void RegisterTimeTypes();

} // namespace OrvelEngine
