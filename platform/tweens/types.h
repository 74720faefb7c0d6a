#pragma once

namespace Platform
{

void RegisterTweenTypes();

} // namespace Platform
