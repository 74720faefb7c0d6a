/*
 * Assembles one transaction script out of the opening line, what the caller appended, the side
 * tables, the inserts, the updates and the commit. Each row builder is given the same list of
 * foreign keys, which gathers the values that all of them meet. The builders live in deques, so
 * the references handed out stay valid as more are added.
 */
#include "engine/persistence/builders/transaction_builder.h"

#include <utility>

namespace OrvelEngine::DataAccessLayer
{

TransactionBuilder::TransactionBuilder() : script(Opening)
{
    script += '\n';
}

void TransactionBuilder::AddForeignKeyBuilder(std::string fkColumnName, std::string fkTableName,
                                              std::string fkTableValueColumnName)
{
    foreignKeys.emplace_back(std::move(fkColumnName), std::move(fkTableName), std::move(fkTableValueColumnName));
}

InsertReplaceQuery& TransactionBuilder::AddInsertReplaceQuery(std::string tableName, std::vector<int> keyMap,
                                                              std::vector<std::string> fields)
{
    return insertReplaceQueries.emplace_back(std::move(tableName), std::move(keyMap), std::move(fields), foreignKeys);
}

UpdateQuery& TransactionBuilder::AddUpdateQuery(std::string tableName, std::vector<std::string> fields)
{
    return updateQueries.emplace_back(std::move(tableName), std::move(fields), foreignKeys);
}

std::string TransactionBuilder::Build()
{
    // The side tables come first, because the row statements select their ids from them.
    for (const ForeignKeyDataBuilder& foreignKey : foreignKeys)
    {
        foreignKey.Finish(script);
    }
    for (const InsertReplaceQuery& query : insertReplaceQueries)
    {
        query.Finish(script);
    }
    for (const UpdateQuery& query : updateQueries)
    {
        query.Finish(script);
    }
    script += Closing;
    // A member is not moved on return by itself. The move leaves the builder without its opening
    // line, so it is spent after this call.
    return std::move(script);
}

} // namespace OrvelEngine::DataAccessLayer
