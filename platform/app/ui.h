#pragma once

namespace Platform
{

/// Forgets the UI's global state and hooks event handling and layout into the frame.
void InstallUi();

} // namespace Platform
