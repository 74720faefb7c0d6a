#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/value.h"

#include <vector>

namespace OrvelEngine::Windows
{

/// What an opener hands to a window's `Initialize`: `{"Saved!", nullptr, true, Value::From(reward)}`. Each window
/// class defines what the elements mean. An element that was left out reads as nothing.
class WindowArgs : public std::vector<Value>
{
public:
    using vector::vector;
    WindowArgs(VarArgs values) : vector(std::move(values)) {}

    const Value& operator[](std::size_t index) const
    {
        static const Value missing;
        return index < size() ? at(index) : missing;
    }
};

} // namespace OrvelEngine::Windows
