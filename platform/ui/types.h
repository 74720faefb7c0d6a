#pragma once

namespace Platform
{

/// Registers the UI components, and the input that they answer to.
void RegisterUiTypes();

} // namespace Platform
