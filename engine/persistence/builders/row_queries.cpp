/*
 * Builds the SQL parts of a save script: rows to insert or replace, rows to update, and the side
 * tables that keep values under ids. The row queries gather their text as rows are added, and
 * Finish appends it to the script. Where a foreign key serves a field, a sub-select of the id is
 * written in place of the value, and the key remembers the value for its side table. The side
 * tables' statements must therefore run before the rows' statements. Table and field names enter
 * the SQL as they are, while values go through DataWriter.
 */
#include "engine/persistence/builders/row_queries.h"

#include "engine/core/logger.h"
#include "engine/persistence/builders/data_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace OrvelEngine::DataAccessLayer
{

namespace
{

const ConsoleLogger insertLogger("InsertReplaceQuery");
const ConsoleLogger updateLogger("UpdateQuery");

} // namespace

ForeignKeyDataBuilder::ForeignKeyDataBuilder(std::string idFieldName, std::string tableName, std::string valueFieldName)
    : idFieldName(std::move(idFieldName)), tableName(std::move(tableName)), valueFieldName(std::move(valueFieldName)),
      alias("ft" + this->idFieldName)
{
}

// For the value 'sword' this may read (SELECT item_id FROM items WHERE name='sword').
std::string ForeignKeyDataBuilder::SelectId(const std::string& literal) const
{
    return fmt::format("(SELECT {} FROM {} WHERE {}={})", idFieldName, tableName, valueFieldName, literal);
}

void ForeignKeyDataBuilder::AddRowValue(std::string& sql, const DbValue& value)
{
    // The set keeps each literal once, so a value met in a hundred rows adds one row to the side
    // table.
    sql += SelectId(*literals.insert(DataWriter::Literal(value)).first);
}

void ForeignKeyDataBuilder::AddInnerJoin(std::string& sql) const
{
    sql += fmt::format(" INNER JOIN {} {} USING ({})", tableName, alias, idFieldName);
}

void ForeignKeyDataBuilder::AddInnerJoinWhere(std::string& sql) const
{
    sql += alias + "." + valueFieldName;
}

void ForeignKeyDataBuilder::Finish(std::string& script) const
{
    // An INSERT with nothing after VALUES would be a syntax error and spoil the whole script.
    if (literals.empty())
    {
        return;
    }
    script += fmt::format("INSERT OR IGNORE INTO {}({},{}) VALUES ", tableName, idFieldName, valueFieldName);
    const char* separator = "";
    for (const std::string& literal : literals)
    {
        // The id is looked up by the value itself. A value already present yields its own id, so
        // the row conflicts and is ignored; a new one yields NULL, for which SQLite picks an id if
        // the column is an integer primary key.
        script += fmt::format("{}({},{})", std::exchange(separator, ","), SelectId(literal), literal);
    }
    script += ";\n";
}

RowQuery::RowQuery(std::string tableName, std::vector<std::string> fields,
                   std::deque<ForeignKeyDataBuilder>& foreignKeys)
    : tableName(std::move(tableName)), fields(std::move(fields)), foreignKeyOfField(this->fields.size())
{
    // The pointers kept here stay good while keys are added at the deque's end, but a key added
    // after this constructor has run is not seen by this query.
    for (ForeignKeyDataBuilder& foreignKey : foreignKeys)
    {
        const auto field = std::ranges::find(this->fields, foreignKey.FkIdFieldName());
        if (field != this->fields.end())
        {
            foreignKeyOfField[field - this->fields.begin()] = &foreignKey;
        }
    }
}

void RowQuery::AddFieldValue(std::size_t field, const DbValue& value)
{
    // A null is written as NULL, since a comparison with NULL matches no row and there is no value
    // to keep in the side table.
    if (foreignKeyOfField[field] != nullptr && !value.IsNull())
    {
        foreignKeyOfField[field]->AddRowValue(sql, value);
    }
    else
    {
        DataWriter::AddValue(sql, value);
    }
}

InsertReplaceQuery::InsertReplaceQuery(std::string tableName, std::vector<int> keyMap, std::vector<std::string> fields,
                                       std::deque<ForeignKeyDataBuilder>& foreignKeys)
    : RowQuery(std::move(tableName), std::move(fields), foreignKeys), keyMap(std::move(keyMap))
{
    const auto isField = [this](int position) { return position >= 0 && position < std::ssize(this->fields); };
    // One position out of range empties the whole map, and with it switches the query off:
    // AddRowValues then returns at once and Finish writes nothing.
    if (this->keyMap.empty() || !std::ranges::all_of(this->keyMap, isField))
    {
        insertLogger.Error("Incorrect primary key mapping");
        this->keyMap.clear();
    }
}

void InsertReplaceQuery::AddRowValues(const std::vector<DbValue>& values)
{
    if (keyMap.empty())
    {
        return;
    }
    if (values.size() != fields.size())
    {
        insertLogger.Error("AddRowValues. Incorrect fields values count");
        return;
    }
    // The first row writes the head and later ones only a comma, so all rows share one statement.
    if (sql.empty())
    {
        sql =
            fmt::format("INSERT OR REPLACE INTO {}({},{}) VALUES ", tableName, PrimaryKeyName, fmt::join(fields, ","));
    }
    else
    {
        sql += ',';
    }
    sql += '(';
    AddIdSelect(values);
    for (std::size_t field = 0; field < values.size(); ++field)
    {
        sql += ',';
        AddFieldValue(field, values[field]);
    }
    sql += ')';
}

// Finds the id of the stored row with the same key fields. With fields name and count and keyMap
// {0}, it gives (SELECT id FROM items s WHERE s.name='sword'). No match yields NULL, which leaves
// the id to the database.
void InsertReplaceQuery::AddIdSelect(const std::vector<DbValue>& values)
{
    sql += fmt::format("(SELECT {} FROM {} s", PrimaryKeyName, tableName);
    // The keys are walked twice because all joins must come before WHERE. A foreign key field is
    // compared by its real value in the joined table, not by its id.
    for (const int key : keyMap)
    {
        if (foreignKeyOfField[key] != nullptr)
        {
            foreignKeyOfField[key]->AddInnerJoin(sql);
        }
    }
    const char* separator = " WHERE ";
    for (const int key : keyMap)
    {
        sql += std::exchange(separator, " AND ");
        if (foreignKeyOfField[key] != nullptr)
        {
            foreignKeyOfField[key]->AddInnerJoinWhere(sql);
        }
        else
        {
            sql += "s." + fields[key];
        }
        sql += '=';
        DataWriter::AddValue(sql, values[key]);
    }
    sql += ')';
}

void InsertReplaceQuery::Finish(std::string& script) const
{
    if (!sql.empty())
    {
        script += sql;
        script += ";\n";
    }
}

UpdateQuery::UpdateQuery(std::string tableName, std::vector<std::string> fields,
                         std::deque<ForeignKeyDataBuilder>& foreignKeys)
    : RowQuery(std::move(tableName), std::move(fields), foreignKeys)
{
}

void UpdateQuery::UpdateRowValues(const std::vector<DbValue>& values)
{
    // At least two fields are needed, the key and one to set; with the key alone the statement
    // would have no SET part.
    if (values.size() != fields.size() || values.size() < 2)
    {
        updateLogger.Error("UpdateRowValues. Incorrect fields values count");
        return;
    }
    sql += "UPDATE " + tableName;
    // Field 0 goes to the WHERE part, so the loop starts at 1: UPDATE items SET count=3 WHERE
    // name='sword';
    for (std::size_t field = 1; field < values.size(); ++field)
    {
        sql += (field == 1 ? " SET " : ",") + fields[field] + "=";
        AddFieldValue(field, values[field]);
    }
    sql += fmt::format(" WHERE {}={};", fields[0], DataWriter::Literal(values[0]));
}

void UpdateQuery::Finish(std::string& script) const
{
    script += sql;
}

} // namespace OrvelEngine::DataAccessLayer
