#pragma once

#include "engine/persistence/sqlite/db_value.h"

#include <string>
#include <string_view>

namespace OrvelEngine::DataAccessLayer
{

/// Writes values into SQL text.
class DataWriter
{
public:
    /// Appends a whole literal: NULL, a quoted text or a bare number.
    static void AddValue(std::string& sql, const DbValue& value);
    static std::string Literal(const DbValue& value);

    /// Appends a text that is to stand between quotes, with its own quotes doubled. A text with a zero byte, which SQL
    /// text cannot hold, is joined in as the hex of its bytes, so the quoted text must stand where an expression may.
    static void AddEscaped(std::string& sql, std::string_view text);
};

} // namespace OrvelEngine::DataAccessLayer
