#pragma once

namespace Platform
{

void RegisterMathTypes();

} // namespace Platform
