/*
 * Walks the kernel's text map of this process once per call and turns it into sums. One parser
 * reads the map and hands each mapping's name and sizes to a callback. One public function sorts
 * those sizes into broad totals, the other adds them up under the mapping's name. The heap figures
 * come from the allocator instead, so they count blocks rather than resident pages and need not
 * add up to the map's totals.
 */
#include "tools/playtest/process_memory.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include <malloc.h>

namespace Tools
{
namespace
{

/// The drivers that the GL dispatch loads, and the compiler that they run shaders through.
bool IsRendererFile(std::string_view file)
{
    // The names come without a folder, and testing only the start lets a version suffix follow.
    return file.starts_with("libLLVM") || file.starts_with("libgallium") || file.ends_with("_dri.so");
}

/// Calls `visit(mapping, residentBytes, anonymousBytes)` for each mapping, named by its file's name or its kind.
void ForEachMapping(const std::function<void(const std::string&, std::size_t, std::size_t)>& visit)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::string mapping;
    std::size_t resident = 0;
    bool inMapping = false;
    // The field's padding is skipped, and the number ends at the space before the unit: "   132
    // kB" gives 132 * 1024 = 135168. A value without digits gives 0.
    const auto kilobytes = [](std::string_view value) {
        const std::size_t start = value.find_first_of("0123456789");
        std::size_t result = 0;
        if (start != std::string_view::npos)
        {
            std::from_chars(value.data() + start, value.data() + value.size(), result);
        }
        return result * 1024;
    };
    while (std::getline(smaps, line))
    {
        // A mapping's first line is "start-end perms offset device inode [path]"; its fields follow as "Key: value".
        const std::size_t colon = line.find(':');
        const std::size_t space = line.find(' ');
        // In "Rss:   132 kB" the colon comes before the first space, while in a header the first
        // space follows the address range, ahead of the colon in the device number.
        if (space != std::string::npos && (colon == std::string::npos || colon > space))
        {
            std::string_view rest(line);
            // Five rounds drop range, permissions, offset, device and inode, so a path keeps its
            // own spaces. The std::min turns "not found" into the whole length, which leaves the
            // rest empty for a mapping without a path.
            for (int field = 0; field < 5 && !rest.empty(); ++field)
            {
                rest.remove_prefix(std::min(rest.find(' '), rest.size()));
                rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            }
            if (rest.empty())
            {
                mapping = "[anonymous]";
            }
            else if (rest.front() == '/')
            {
                mapping = std::filesystem::path(rest).filename().string();
            }
            else
            {
                mapping = rest;
            }
            inMapping = true;
            continue;
        }
        const std::string_view key = std::string_view(line).substr(0, colon);
        if (!inMapping)
        {
            continue;
        }
        if (key == "Rss")
        {
            resident = kilobytes(std::string_view(line).substr(colon + 1));
        }
        else if (key == "Anonymous")
        {
            // The visit waits for this field because the kernel writes "Rss" earlier in the same
            // record. Clearing the flag then skips the remaining fields until the next header.
            visit(mapping, resident, kilobytes(std::string_view(line).substr(colon + 1)));
            inMapping = false;
        }
    }
}

/// From the allocator's report of itself, which lists each arena as a "<heap nr=...>".
std::size_t CountArenas()
{
    char* report = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&report, &size);
    if (!stream)
    {
        return 0;
    }
    malloc_info(0, stream);
    // Closing the stream flushes it and settles `report` and `size`, so it must come before they
    // are read. The buffer is then ours to free.
    std::fclose(stream);
    std::size_t arenas = 0;
    for (std::string_view rest(report, size); rest.find("<heap nr=") != std::string_view::npos;)
    {
        // One character past the match is enough to keep the next search from finding the same
        // heap again.
        rest.remove_prefix(rest.find("<heap nr=") + 1);
        ++arenas;
    }
    std::free(report);
    return arenas;
}

} // namespace

ProcessMemory ReadProcessMemory()
{
    ProcessMemory memory;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    // The totals overlap: a driver file with 400 KiB resident, 100 of them anonymous, adds 400 to
    // `renderer`, 100 to `anonymous` and 300 to `fileBacked`. Another library adds just its 300 to
    // `libraries`. The std::min keeps the unsigned subtraction from wrapping.
    ForEachMapping([&](const std::string& mapping, std::size_t resident, std::size_t anonymous) {
        memory.resident += resident;
        memory.anonymous += anonymous;
        memory.fileBacked += resident - std::min(anonymous, resident);
        if (IsRendererFile(mapping))
        {
            memory.renderer += resident;
        }
        else if (mapping == program)
        {
            memory.program += resident;
        }
        else
        {
            memory.libraries += resident - std::min(anonymous, resident);
        }
    });
    const struct mallinfo2 counts = mallinfo2();
    // Large blocks that the allocator maps on their own are counted in `hblkhd`, not in
    // `uordblks`.
    memory.mallocInUse = counts.uordblks + counts.hblkhd;
    memory.mallocFree = counts.fordblks;
    memory.arenas = CountArenas();
    return memory;
}

std::map<std::string, std::size_t> ResidentByMapping()
{
    std::map<std::string, std::size_t> resident;
    // Adds rather than assigns, since one file usually has several mappings, such as code and
    // data.
    ForEachMapping([&](const std::string& mapping, std::size_t bytes, std::size_t) { resident[mapping] += bytes; });
    return resident;
}

} // namespace Tools
