#pragma once

namespace Platform
{

void RegisterUiLayoutTypes();

} // namespace Platform
