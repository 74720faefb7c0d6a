#pragma once

namespace OrvelEngine::Windows
{

void RegisterWindowTypes();

} // namespace OrvelEngine::Windows
