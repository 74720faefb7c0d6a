#pragma once

#include "engine/persistence/builders/row_queries.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::DataAccessLayer
{

/// Writes one SQL script that saves many rows in one transaction. Add the foreign keys first, then the row builders
/// and their rows, then `Build` once and give the text to `DataRequesterLocal::ExecuteQuery`.
class TransactionBuilder
{
public:
    static constexpr std::string_view Opening = "BEGIN TRANSACTION;";
    static constexpr std::string_view Closing = "COMMIT;";

    TransactionBuilder();
    TransactionBuilder(const TransactionBuilder&) = delete;
    TransactionBuilder& operator=(const TransactionBuilder&) = delete;

    /// The script so far. Statements appended here, each with its ";", run before those of the row builders.
    std::string& StringBuilder() { return script; }

    void AddForeignKeyBuilder(std::string fkColumnName, std::string fkTableName, std::string fkTableValueColumnName);

    /// `keyMap` holds the positions of the fields that identify a row. The builder lives as long as the transaction.
    InsertReplaceQuery& AddInsertReplaceQuery(std::string tableName, std::vector<int> keyMap,
                                              std::vector<std::string> fields);

    /// The first field is the row's key.
    UpdateQuery& AddUpdateQuery(std::string tableName, std::vector<std::string> fields);

    std::string Build();

private:
    std::string script;
    std::deque<ForeignKeyDataBuilder> foreignKeys;
    std::deque<InsertReplaceQuery> insertReplaceQueries;
    std::deque<UpdateQuery> updateQueries;
};

} // namespace OrvelEngine::DataAccessLayer
