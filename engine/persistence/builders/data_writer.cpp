#include "engine/persistence/builders/data_writer.h"

namespace OrvelEngine::DataAccessLayer
{

void DataWriter::AddValue(std::string& sql, const DbValue& value)
{
    if (const auto* text = value.GetIf<std::string>())
    {
        sql += '\'';
        AddEscaped(sql, *text);
        sql += '\'';
    }
    else
    {
        sql += value.IsNull() ? "NULL" : value.ToText();
    }
}

std::string DataWriter::Literal(const DbValue& value)
{
    std::string literal;
    AddValue(literal, value);
    return literal;
}

void DataWriter::AddEscaped(std::string& sql, std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
    {
        // SQL text ends at a zero byte, which would cut the statement there. The literal is closed and joined with the
        // whole text written as the hex of its bytes, taken as text: one term however many zero bytes it holds, where
        // a join at each of them would soon pass the most terms an expression may nest.
        constexpr std::string_view Digits = "0123456789ABCDEF";
        sql += "'||CAST(X'";
        for (const char character : text)
        {
            const auto byte = static_cast<unsigned char>(character);
            sql += Digits[byte >> 4];
            sql += Digits[byte & 0xF];
        }
        sql += "' AS TEXT)||'";
        return;
    }
    for (const char character : text)
    {
        sql.append(character == '\'' ? 2 : 1, character);
    }
}

} // namespace OrvelEngine::DataAccessLayer
