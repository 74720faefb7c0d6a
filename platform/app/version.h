#pragma once

namespace Platform
{

/// The program's version, as numbers joined by dots.
const char* ProgramVersion();

} // namespace Platform
