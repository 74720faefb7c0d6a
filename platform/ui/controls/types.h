#pragma once

namespace Platform
{

/// Registers the controls.
void RegisterUiControlTypes();

} // namespace Platform
