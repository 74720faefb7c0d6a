#pragma once

namespace Platform
{

void RegisterObjectTypes();

} // namespace Platform
