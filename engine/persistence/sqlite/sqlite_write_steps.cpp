/*
 * Wraps one SQLite file system in another that reports each change to a file before passing it on.
 * Install keeps a copy of the original table and replaces its open and delete functions. Open then
 * places a CountedFile ahead of the lower file, in memory that SQLite provides, and gives it
 * CountedMethods, through which later calls on the file arrive. Writes, truncations, syncs and
 * removals make a Step that lives until the lower call returns; reads, locks and the rest are only
 * forwarded. Since `below` is shared by all files, Install must come before the first open.
 */
#include "engine/persistence/sqlite/sqlite_write_steps.h"

#include "platform/os/disk_faults.h"
#include "platform/os/write_steps.h"

#include <sqlite3.h>

#include <string_view>

namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
{
namespace
{

namespace Steps = Platform::WriteSteps;

/// A file of the counting file system: SQLite's own file of the file system below follows it in the same memory.
struct CountedFile
{
    // Must stay first: SQLite knows the file by this member's address, and Counted casts that
    // address back to the whole struct.
    sqlite3_file file;
    // Not a copy: SQLite keeps the name valid until the file is closed. Null for a temporary file.
    const char* name;
    sqlite3_file* below;
};

/// The file system below, whose functions the counting one calls.
sqlite3_vfs* below = nullptr;

CountedFile& Counted(sqlite3_file* file)
{
    return *reinterpret_cast<CountedFile*>(file);
}

sqlite3_file* Below(sqlite3_file* file)
{
    return Counted(file).below;
}

std::string_view NameOf(sqlite3_file* file)
{
    return Counted(file).name != nullptr ? Counted(file).name : "(temporary)";
}

int Close(sqlite3_file* file)
{
    const int code = Below(file)->pMethods->xClose(Below(file));
    // SQLite takes a file without methods for a closed one. The memory is SQLite's own, so nothing
    // is freed here.
    file->pMethods = nullptr;
    return code;
}

int Read(sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset)
{
    return Below(file)->pMethods->xRead(Below(file), bytes, count, offset);
}

int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset)
{
    // Made before the fault is asked for, so that a refused write is a step too.
    const Steps::Step step(Steps::Kind::Write, NameOf(file));
    if (Platform::DiskFaults::Refuses(NameOf(file), Platform::DiskFaults::Step::Write))
    {
        // The lower file is not touched, so it keeps the contents it had before the write.
        return SQLITE_FULL;
    }
    return Below(file)->pMethods->xWrite(Below(file), bytes, count, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    const Steps::Step step(Steps::Kind::Truncate, NameOf(file));
    return Below(file)->pMethods->xTruncate(Below(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    const Steps::Step step(Steps::Kind::Sync, NameOf(file));
    if (Platform::DiskFaults::Refuses(NameOf(file), Platform::DiskFaults::Step::Sync))
    {
        // The code of a failed fsync, so SQLite handles the refusal as it would a real one from
        // the system.
        return SQLITE_IOERR_FSYNC;
    }
    return Below(file)->pMethods->xSync(Below(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Below(file)->pMethods->xFileSize(Below(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    return Below(file)->pMethods->xLock(Below(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return Below(file)->pMethods->xUnlock(Below(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Below(file)->pMethods->xCheckReservedLock(Below(file), reserved);
}

int FileControl(sqlite3_file* file, int operation, void* argument)
{
    return Below(file)->pMethods->xFileControl(Below(file), operation, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Below(file)->pMethods->xSectorSize(Below(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Below(file)->pMethods->xDeviceCharacteristics(Below(file));
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return Below(file)->pMethods->xShmMap(Below(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return Below(file)->pMethods->xShmLock(Below(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file)
{
    Below(file)->pMethods->xShmBarrier(Below(file));
}

int ShmUnmap(sqlite3_file* file, int remove)
{
    return Below(file)->pMethods->xShmUnmap(Below(file), remove);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int count, void** memory)
{
    return Below(file)->pMethods->xFetch(Below(file), offset, count, memory);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* memory)
{
    return Below(file)->pMethods->xUnfetch(Below(file), offset, memory);
}

/// For a file below that has all three versions' functions, as the default file system's files do.
const sqlite3_io_methods CountedMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* openedFlags)
{
    CountedFile& counted = Counted(file);
    counted.name = name;
    // The lower file starts right behind this struct, in the room that Install adds to szOsFile.
    counted.below = reinterpret_cast<sqlite3_file*>(&counted + 1);
    // The lower functions get their own table, not the counting one, whose szOsFile covers both
    // structs.
    const int code = below->xOpen(below, name, counted.below, flags, openedFlags);
    const sqlite3_io_methods* methods = counted.below->pMethods;
    // The methods decide, not the code: by SQLite's rule a failed open that has set them must
    // still be closed. Such a file goes on to get the counting methods, so that SQLite's close
    // reaches the lower file.
    if (methods == nullptr)
    {
        file->pMethods = nullptr;
        return code;
    }
    // An older table ends before the shared-memory or fetch functions, which CountedMethods would
    // call. The lower file is closed here because SQLite, seeing no methods, will not close it.
    if (methods->iVersion < CountedMethods.iVersion)
    {
        methods->xClose(counted.below);
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    file->pMethods = &CountedMethods;
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder)
{
    const Steps::Step step(Steps::Kind::Remove, name);
    return below->xDelete(below, name, syncFolder);
}

} // namespace

void Install(sqlite3_vfs& fileSystem)
{
    // Copied before the fields below are replaced; otherwise Open would call itself. Being static,
    // it is filled by the first call only.
    static sqlite3_vfs lower = fileSystem;
    below = &lower;
    // Room for both structs: if CountedFile takes 24 bytes and the lower file 120, SQLite sets
    // aside 144 for each file.
    fileSystem.szOsFile = static_cast<int>(sizeof(CountedFile)) + lower.szOsFile;
    fileSystem.xOpen = Open;
    fileSystem.xDelete = Delete;
}

} // namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
