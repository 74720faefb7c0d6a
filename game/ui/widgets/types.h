#pragma once

namespace Game::UI
{

void RegisterGameWidgetTypes();

} // namespace Game::UI
