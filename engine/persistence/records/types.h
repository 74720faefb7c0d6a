#pragma once

namespace OrvelEngine
{

void RegisterRecordTypes();

} // namespace OrvelEngine
