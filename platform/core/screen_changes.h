#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace Platform
{

/// Whatever may change what the screen shows marks it here: the settings of what is drawn, the meshes, textures and
/// materials, and every field or property that a script or a template sets; nodes and components keep versions of
/// their own. The renderer records a frame only when something was marked since the last one it recorded, so a setter
/// of anything drawn marks. Marking more than needed costs a recording; marking less leaves the screen behind.
class ScreenChanges
{
public:
    /// Safe on any thread: a worker's mark is seen by the next frame.
    static void Mark() { count.fetch_add(1, std::memory_order_relaxed); }

    /// Sets a setting of something drawn, and marks when that changes it.
    template <class T, class U>
    static void Set(T& setting, U&& value)
    {
        if (!(setting == value))
        {
            setting = std::forward<U>(value);
            Mark();
        }
    }

    /// Rises with every mark.
    static std::uint64_t Count() { return count.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> count = 1;
};

} // namespace Platform
