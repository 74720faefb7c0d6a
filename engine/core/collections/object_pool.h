#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace OrvelEngine
{

/// Keeps objects that are costly to make for their next user. Safe on any thread; never shrinks.
template <class T>
class ObjectPool
{
public:
    /// `onReturn` runs on every object given back, the `initialCount` first ones included.
    explicit ObjectPool(std::function<T()> objectGenerator, std::function<void(T&)> onReturn = {}, int initialCount = 0)
        : objectGenerator(std::move(objectGenerator)), onReturn(std::move(onReturn))
    {
        if (!this->objectGenerator)
        {
            throw std::invalid_argument("objectGenerator");
        }
        for (int i = 0; i < initialCount; ++i)
        {
            Return(this->objectGenerator());
        }
    }

    /// A pooled object, or a new one when the pool is empty.
    T Get()
    {
        std::optional<T> pooled = TryGet();
        return pooled ? std::move(*pooled) : objectGenerator();
    }

    std::optional<T> TryGet()
    {
        const std::lock_guard lock(mutex);
        if (objects.empty())
        {
            return std::nullopt;
        }
        std::optional<T> object(std::move(objects.back()));
        objects.pop_back();
        return object;
    }

    void Return(T object)
    {
        if (onReturn)
        {
            onReturn(object);
        }
        const std::lock_guard lock(mutex);
        objects.push_back(std::move(object));
    }

private:
    std::function<T()> objectGenerator;
    std::function<void(T&)> onReturn;
    std::mutex mutex;
    std::vector<T> objects;
};

} // namespace OrvelEngine
