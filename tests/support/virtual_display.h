#pragma once

#include <string>

namespace Testing
{

/// Runs one test of this program, which may be a disabled one, on an X server of its own, and tells whether it passed.
/// A process has one GL context, so whatever opens a window must run in a process of its own.
bool PassesOnVirtualDisplay(const std::string& testName);

} // namespace Testing
