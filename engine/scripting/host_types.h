#pragma once

namespace OrvelEngine
{

void RegisterScriptHostTypes();

} // namespace OrvelEngine
