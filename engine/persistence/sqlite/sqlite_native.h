#pragma once

// SQLite's flags and result codes, for code that does not include the library's own header.

#include <string>

namespace OrvelEngine::SQLite::SqliteNative
{

enum class OpenFlags
{
    OpenReadonly = 1,
    OpenReadwrite = 2,
    OpenCreate = 4,
    OpenDeleteonclose = 8,
    OpenExclusive = 16,
    OpenAutoproxy = 32,
    OpenUri = 64,
    OpenMemory = 128,
    OpenMainDb = 256,
    OpenTempDb = 512,
    OpenTransientDb = 1024,
    OpenMainJournal = 2048,
    OpenTempJournal = 4096,
    OpenSubjournal = 8192,
    OpenMasterJournal = 16384,
    OpenNomutex = 32768,
    OpenFullmutex = 65536,
    OpenSharedcache = 131072,
    OpenPrivatecache = 262144,
    OpenWal = 524288
};

constexpr OpenFlags operator|(OpenFlags left, OpenFlags right)
{
    return static_cast<OpenFlags>(static_cast<int>(left) | static_cast<int>(right));
}

/// The storage class of a cell.
enum class Type
{
    Integer = 1,
    Float,
    Text,
    Blob,
    Null
};

enum class Result
{
    Ok,
    Error,
    Internal,
    Perm,
    Abort,
    Busy,
    Locked,
    Nomem,
    Readonly,
    Interrupt,
    Ioerr,
    Corrupt,
    Notfound,
    Full,
    Cantopen,
    Protocol,
    Empty,
    Schema,
    Toobig,
    Constraint,
    Mismatch,
    Misuse,
    Nolfs,
    Auth,
    Format,
    Range,
    Notadb,
    Notice,
    Warning,
    Row = 100,
    Done
};

/// The code's name for a log line; an extended code, which has none, is written as its number.
std::string ResultName(Result result);

} // namespace OrvelEngine::SQLite::SqliteNative
