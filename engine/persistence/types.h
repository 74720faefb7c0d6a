#pragma once

namespace OrvelEngine
{

void RegisterPersistenceTypes();

} // namespace OrvelEngine
