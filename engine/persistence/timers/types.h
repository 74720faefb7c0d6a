#pragma once

namespace OrvelEngine
{

void RegisterTimerTypes();

} // namespace OrvelEngine
