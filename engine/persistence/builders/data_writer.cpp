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
    for (const char character : text)
    {
        sql.append(character == '\'' ? 2 : 1, character);
    }
}

} // namespace OrvelEngine::DataAccessLayer
