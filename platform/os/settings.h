#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform
{

/// The key/value settings store: integers, floats and texts in one JSON file that only its owner can
/// read. Changes stay in memory until Flush; with no file open they stay there for good. Reading a key
/// as another type than it was written gives the fallback. Usable from any thread.
class Settings
{
public:
    /// Closes the current file and loads this one. A damaged file is logged and set aside as
    /// "<name>.damaged", and the store starts empty.
    static void Open(const std::filesystem::path& file);
    /// Writes pending changes atomically. A failure is logged, told to the failure listener, and the changes stay
    /// pending.
    static bool Flush();
    /// Hears, with the file's path, every write that failed. One at a time; empty for none.
    static void SetFailureListener(std::function<void(const std::filesystem::path&)> listener);
    /// Flushes, then forgets the file and all values.
    static void Close();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace Platform
