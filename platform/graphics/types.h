#pragma once

namespace Platform
{

void RegisterGraphicsTypes();

} // namespace Platform
