#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Platform
{

class Camera;
class Drawable;
class Sortable;

/// Sorts what a camera sees from back to front. It keeps its memory between frames.
class DrawOrder
{
public:
    /// With no camera, the overlay. The span lasts until the next call.
    std::span<Drawable* const> For(const Camera* camera);

private:
    struct Key
    {
        int layer;
        int order;
        float nearness;
        int id;

        auto operator<=>(const Key&) const = default;
    };

    /// A drawable with its run of keys: those of its sorting groups, outermost first, and then its own.
    struct Entry
    {
        Drawable* drawable;
        std::size_t firstKey;
        std::size_t endKey;
    };

    void AddEntry(Drawable& drawable);
    void AddKey(const Sortable& sortable);

    std::vector<Key> keys;
    std::vector<Entry> entries;
    std::vector<Drawable*> sorted;
};

} // namespace Platform
