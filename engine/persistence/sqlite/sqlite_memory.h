#pragma once

#include <cstddef>

namespace OrvelEngine::Database::SQLite
{

/// SQLite's memory. A block that SQLite gives back is kept on a list for its size class, and the next one of that
/// class comes from there rather than from the heap, so that a transaction made again, as each save is, takes from the
/// heap nothing that the one before gave back. The lists keep at most `MostKeptBytes` in all; a block beyond that, or
/// larger than the largest class, goes back to the heap. Any thread.
namespace SqliteMemory
{

inline constexpr std::size_t LargestPooledBlock = 256 * 1024;
inline constexpr std::size_t MostKeptBytes = 8 * 1024 * 1024;

/// Hands SQLite this memory. It must come before the library initialises itself, which its first use does, so the
/// engine calls it as the program starts; later it changes nothing and gives false.
bool Install();
/// The bytes on the lists now.
std::size_t KeptBytes();

} // namespace SqliteMemory
} // namespace OrvelEngine::Database::SQLite
