#pragma once

namespace Platform
{

/// Registers the texts and their sprite assets.
void RegisterUiTextTypes();

} // namespace Platform
