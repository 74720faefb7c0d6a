/*
 * Keeps settings as one JSON object in memory and writes it to a file when flushed. Getters copy a
 * value out under the lock and check its type; setters mark the store as changed when the value
 * differs, and Flush() does nothing without that mark. Open() goes through Close(), which flushes
 * to the old file before its name and values are dropped.
 */
#include "platform/os/settings.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"

#include <mutex>

namespace Platform
{
namespace
{

struct Store
{
    /// Recursive, because a console listener may read a setting while a failure is being logged.
    std::recursive_mutex mutex;
    // Empty while no file is open; Flush() then has nowhere to write and reports success.
    std::filesystem::path file;
    // Must stay an object: looking up or setting a key throws on another kind of JSON value.
    Json values = Json::object();
    bool changed = false;
    std::function<void(const std::filesystem::path&)> onFailure;
};

Store& GetStore()
{
    static Store store;
    return store;
}

/// A copy of the stored value; null when there is none.
Json Get(std::string_view key)
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // Returns a copy, so that callers can inspect it after the lock is released.
    return store.values.value(std::string(key), Json());
}

void Set(std::string_view key, Json value)
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // A missing key is created here as null, which differs from the values that the setters pass,
    // so it is then filled and marked.
    Json& stored = store.values[std::string(key)];
    // JSON numbers compare by value, so 1 equals 1.0. Without the second test, SetFloat(1.0) over
    // a stored integer 1 would keep the integer, and GetFloat() would go on returning its
    // fallback.
    if (stored != value || stored.is_number_float() != value.is_number_float())
    {
        stored = std::move(value);
        store.changed = true;
    }
}

Result<Json> Load(const std::filesystem::path& file)
{
    const Result<std::string> text = Files::ReadText(file);
    if (!text)
    {
        return Failure{text.Error()};
    }
    Result<Json> values = ParseJson(*text);
    // Valid JSON such as a list is refused as well, to keep `values` an object.
    if (values && !values->is_object())
    {
        return Failure{"It holds no JSON object"};
    }
    return values;
}

} // namespace

void Settings::Open(const std::filesystem::path& file)
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // Before the new name is stored, so that pending changes go to the old file. It also empties
    // the values, which is the state left for a missing or damaged file. The nested lock works
    // because the mutex is recursive.
    Close();
    store.file = file;
    if (!Files::IsFile(file))
    {
        return;
    }

    Result<Json> values = Load(file);
    if (values)
    {
        store.values = std::move(*values);
        return;
    }
    Console::Error("Settings: '" + file.string() + "' is damaged and is set aside. " + values.Error());
    // Replaces a file set aside earlier under the same name.
    if (const Result<> moved = Files::Move(file, file.string() + ".damaged"); !moved)
    {
        Console::Error("Settings: " + moved.Error());
    }
}

bool Settings::Flush()
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    if (!store.changed || store.file.empty())
    {
        return true;
    }
    // The game's thread does not wait for the device. A write that fails on its way leaves the file as it was, so
    // it only warns, and the next flush writes the settings again.
    const Completion<Result<>> written =
        Files::WriteAtomicallyAside(store.file, DumpJson(store.values, 2), Files::Access::OwnerOnly);
    if (!written.IsDone())
    {
        written.Then([](const Result<>& kept) {
            if (!kept)
            {
                Console::Warning("Settings: " + kept.Error());
                Store& again = GetStore();
                // The callback takes the lock itself, since it may run after Flush() has returned
                // and released its own.
                const std::lock_guard lock(again.mutex);
                again.changed = true;
            }
        });
    }
    else if (!written.Result())
    {
        Console::Error("Settings: " + written.Result().Error());
        if (store.onFailure)
        {
            // Called with the lock held: the listener may use the settings on this thread, while
            // other threads wait until it returns.
            store.onFailure(store.file);
        }
        // Leaves before `changed` is cleared, so the next flush tries again.
        return false;
    }
    store.changed = false;
    return true;
}

void Settings::SetFailureListener(std::function<void(const std::filesystem::path&)> listener)
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    store.onFailure = std::move(listener);
}

void Settings::Close()
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // Needs the file name and the values, so it comes before both are cleared.
    Flush();
    // Closed, the file is whole under its name, as the next reader of any kind expects.
    if (!store.file.empty())
    {
        Files::WaitForAsideWrites(store.file);
    }
    store.file.clear();
    store.values = Json::object();
    store.changed = false;
}

bool Settings::HasKey(std::string_view key)
{
    // A null written in the file counts as missing.
    return !Get(key).is_null();
}

int Settings::GetInt(std::string_view key, int fallback)
{
    const Json value = Get(key);
    // A number with a fraction part, even 3.0, is a float in JSON and gives the fallback.
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback)
{
    const Json value = Get(key);
    // Likewise, a plain 3 in the file is an integer and gives the fallback here.
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback)
{
    const Json value = Get(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void Settings::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void Settings::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

void Settings::DeleteKey(std::string_view key)
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // The erase must stand first: with `changed` already true, the other order would skip it and
    // leave the key in place. Deleting an unknown key marks nothing.
    store.changed = store.values.erase(std::string(key)) > 0 || store.changed;
}

void Settings::DeleteAll()
{
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    store.values = Json::object();
    // Set even when the store was empty already, so the next flush writes an empty object.
    store.changed = true;
}

} // namespace Platform
