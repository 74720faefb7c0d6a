#pragma once

namespace Game
{

void RegisterDataTypes();

} // namespace Game
