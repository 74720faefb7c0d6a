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
        if (character == '\0')
        {
            // SQL text ends at a zero byte, which would cut the statement there: the literal is closed, joined with
            // the character and opened again, so that it still stands for the whole text.
            sql += "'||char(0)||'";
            continue;
        }
        sql.append(character == '\'' ? 2 : 1, character);
    }
}

} // namespace OrvelEngine::DataAccessLayer
