#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Tools
{

/// Where the process's resident memory is, in bytes, from the kernel's map of it and the allocator's own counts.
struct ProcessMemory
{
    std::size_t resident = 0;
    std::size_t anonymous = 0;   ///< Written pages: the heap, large blocks, stacks and libraries' relocated data.
    std::size_t fileBacked = 0;  ///< Code and read-only data read from files, which the system can drop and reread.
    std::size_t renderer = 0;    ///< Of the GL driver's libraries (the software renderer and its compiler), both kinds.
    std::size_t program = 0;     ///< Of the program's own file, both kinds.
    std::size_t libraries = 0;   ///< Read from the other files mapped: the other libraries' code, mostly.
    std::size_t mallocInUse = 0; ///< What the allocator has handed out, large blocks included.
    std::size_t mallocFree = 0;  ///< What it holds free in its arenas, neither in use nor given back.
    std::size_t arenas = 0;      ///< How many arenas it keeps: one, and one more for each thread that ever needed one.
};

/// Reads /proc/self/smaps, which takes a few milliseconds, and the allocator's counts.
ProcessMemory ReadProcessMemory();

/// The resident bytes of each mapped file and each kind of anonymous mapping ("[heap]", "[stack]", "[anonymous]").
std::map<std::string, std::size_t> ResidentByMapping();

} // namespace Tools
