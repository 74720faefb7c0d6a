#pragma once

namespace OrvelEngine
{

void RegisterDiagnosticsTypes();

} // namespace OrvelEngine
