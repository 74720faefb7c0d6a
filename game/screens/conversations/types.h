#pragma once

namespace Game
{

void RegisterConversationTypes();

} // namespace Game
