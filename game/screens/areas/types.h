#pragma once

namespace Game
{

void RegisterAreaTypes();

} // namespace Game
