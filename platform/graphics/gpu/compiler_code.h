#pragma once

#include <cstddef>
#include <optional>

/// A GL driver that compiles shaders with a general compiler library (the software one does, for every shader and
/// every new drawing state) keeps that library's code resident: loading it maps about 40 MiB of it and each compile
/// more, though nothing runs it until the next compile. These give it back.
namespace Platform::CompilerCode
{

/// Gives back the compiler's resident code now. It stays in the system's file cache, so the next compile maps what it
/// runs again at the cost of soft page faults. A page written since it was read, as a debugger's breakpoint, stays as
/// it is. Gives the bytes of the ranges given back: 0 without the compiler, or where the system's page map, which tells
/// such pages apart, cannot be read.
std::size_t Release();

/// Gives back the code of every shared library, the compiler's among them, but not the program's own. What runs every
/// frame comes back at once at the cost of a few soft page faults; what runs at start-up or now and then (the
/// compiler, the secure connections, the saves' less used paths) stays in the file cache until it runs again.
std::size_t ReleaseLibraries();

/// The bytes of the compiler's code mapped into the process now: none without the compiler, or where the system's page
/// map cannot be read.
std::optional<std::size_t> Resident();

/// From now on a thread of its own gives the libraries' code back whenever a MiB or more of the compiler's code is
/// mapped and has not grown for about a third of a second, as after a compile or a burst of them: the first start's
/// compiles follow one another while the memory that the first screens need grows. Does nothing without the compiler
/// loaded, nor a second time; stops where the page map cannot be read.
void ReleaseWhileRunning();

} // namespace Platform::CompilerCode
