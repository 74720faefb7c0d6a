#pragma once

namespace OrvelEngine::ResourceSystem
{

/// Frees every resource, closes every pack and bundle, and forgets the catalogue and the package, as the end of the
/// process would. For the application's last step and between tests; a soft restart keeps the managers.
void ResetResourceSystem();

} // namespace OrvelEngine::ResourceSystem
