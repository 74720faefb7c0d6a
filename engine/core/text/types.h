#pragma once

namespace OrvelEngine
{

void RegisterTextTypes();

} // namespace OrvelEngine
