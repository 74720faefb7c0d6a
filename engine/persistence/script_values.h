#pragma once

#include "engine/persistence/sqlite/db_value.h"
#include "platform/types/value.h"

#include <optional>

/// Scripts have one kind of integer and one of float, so theirs are stored as 64-bit integers and doubles.
/// Tables, functions and objects have no stored form.
template <>
struct Platform::ValueConverter<OrvelEngine::DbValue>
{
    static Value To(const OrvelEngine::DbValue& source);
    static std::optional<OrvelEngine::DbValue> From(const Value& value);
};
