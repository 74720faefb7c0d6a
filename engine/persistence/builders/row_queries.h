#pragma once

// The parts of a script that a TransactionBuilder puts together.

#include "engine/persistence/sqlite/db_value.h"

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace OrvelEngine::DataAccessLayer
{

/// A column that holds the id under which a side table keeps the real value.
class ForeignKeyDataBuilder
{
public:
    ForeignKeyDataBuilder(std::string idFieldName, std::string tableName, std::string valueFieldName);

    /// The id column's name, the same in the written table and in the side table.
    const std::string& FkIdFieldName() const { return idFieldName; }

    /// Writes the sub-select of the value's id, and remembers that the side table must hold the value.
    void AddRowValue(std::string& sql, const DbValue& value);
    void AddInnerJoin(std::string& sql) const;
    void AddInnerJoinWhere(std::string& sql) const;

    /// Writes the statement that adds the values met to the side table. Those already there keep their ids.
    void Finish(std::string& script) const;

private:
    std::string SelectId(const std::string& literal) const;

    std::string idFieldName;
    std::string tableName;
    std::string valueFieldName;
    std::string alias;
    std::set<std::string> literals;
};

/// What the row builders share: a table, its fields, and the foreign key that serves each field, if any.
class RowQuery
{
protected:
    RowQuery(std::string tableName, std::vector<std::string> fields, std::deque<ForeignKeyDataBuilder>& foreignKeys);

    void AddFieldValue(std::size_t field, const DbValue& value);

    std::string tableName;
    std::vector<std::string> fields;
    std::vector<ForeignKeyDataBuilder*> foreignKeyOfField;
    std::string sql;
};

/// Inserts rows; a row whose key fields match a stored one replaces it under the same id.
class InsertReplaceQuery : private RowQuery
{
public:
    static constexpr const char* PrimaryKeyName = "id";

    InsertReplaceQuery(std::string tableName, std::vector<int> keyMap, std::vector<std::string> fields,
                       std::deque<ForeignKeyDataBuilder>& foreignKeys);

    /// One value for each field.
    void AddRowValues(const std::vector<DbValue>& values);
    void Finish(std::string& script) const;

private:
    void AddIdSelect(const std::vector<DbValue>& values);

    std::vector<int> keyMap;
};

/// Updates rows found by their first field.
class UpdateQuery : private RowQuery
{
public:
    UpdateQuery(std::string tableName, std::vector<std::string> fields, std::deque<ForeignKeyDataBuilder>& foreignKeys);

    /// One value for each field.
    void UpdateRowValues(const std::vector<DbValue>& values);
    void Finish(std::string& script) const;
};

} // namespace OrvelEngine::DataAccessLayer
