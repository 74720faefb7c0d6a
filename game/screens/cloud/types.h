#pragma once

namespace Game::Windows
{

/// The windows of the cloud save and the local sign-in.
void RegisterCloudWindowTypes();

} // namespace Game::Windows
