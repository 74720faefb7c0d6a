#pragma once

namespace OrvelEngine
{

void RegisterActionTypes();

} // namespace OrvelEngine
