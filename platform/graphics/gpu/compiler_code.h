#pragma once

#include <cstddef>

/// A GL driver that compiles shaders with a general compiler library (the software one does, for every shader and
/// every new drawing state) keeps that library's code resident: loading it maps about 40 MiB of it and each compile
/// more, though nothing runs it until the next compile. These give it back.
namespace Platform::CompilerCode
{

/// Gives back the compiler's resident code now. It stays in the system's file cache, so the next compile maps what it
/// runs again at the cost of soft page faults. Gives the bytes of the ranges given back: 0 without the compiler.
std::size_t Release();

/// From now on a thread of its own gives the code back: once the compiler has been loaded and first run, and later
/// within a second of any compile that mapped more than a few MiB of it again. Does nothing without the compiler
/// loaded, nor a second time.
void ReleaseWhileRunning();

} // namespace Platform::CompilerCode
