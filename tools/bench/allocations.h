#pragma once

#include <cstdint>

namespace Bench
{

/// How often the calling thread has called operator new so far.
std::int64_t AllocationCount();

} // namespace Bench
