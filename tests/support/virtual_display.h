#pragma once

namespace Testing
{

/// A process has one GL context, so a test that opens a window needs a process, and an X server, of its own. It begins
///
///     if (RanOnVirtualDisplay())
///         return;
///
/// The call runs the current test again in such a process, fails the test if it failed there, and gives true. Inside
/// that process it gives false, so that the rest of the test runs.
[[nodiscard]] bool RanOnVirtualDisplay();

} // namespace Testing
