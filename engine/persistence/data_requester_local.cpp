#include "engine/persistence/data_requester_local.h"

#include "engine/core/app_paths.h"
#include "engine/core/logger.h"
#include "engine/persistence/builders/data_writer.h"
#include "engine/persistence/builders/transaction_builder.h"
#include "engine/persistence/script_values.h"
#include "platform/types/type.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>

namespace OrvelEngine
{

namespace
{

std::shared_ptr<DataRequesterLocal> instance;

/// The statements between a script's own BEGIN and COMMIT; nothing when it is no such script.
std::optional<std::string> TransactionBody(std::string_view script)
{
    using DataAccessLayer::TransactionBuilder;
    if (!script.starts_with(TransactionBuilder::Opening) || !script.ends_with(TransactionBuilder::Closing))
    {
        return std::nullopt;
    }
    script.remove_prefix(TransactionBuilder::Opening.size());
    script.remove_suffix(TransactionBuilder::Closing.size());
    return std::string(script);
}

/// A statement without parameters that every scope runs, kept prepared.
bool RunKept(Database::SQLite::SqliteConnection& connection, const std::string& text)
{
    const auto done = connection.ExecuteKept(text, {});
    return done ? *done : connection.ExecuteQuery(text);
}

} // namespace

void DataRequesterLocal::Describe(Type<DataRequesterLocal>& type)
{
    type.StaticProperty("Instance", &DataRequesterLocal::Instance)
        .Property("OnCommitted", &DataRequesterLocal::OnCommitted)
        .Method("ExecuteQuery", &DataRequesterLocal::ExecuteQuery)
        .Method("ChangeDataByQuery", &DataRequesterLocal::ChangeDataByQuery)
        .Method("GetDataByQuery", &DataRequesterLocal::GetDataByQuery);
}

bool DataRequesterLocal::Initialize()
{
    return Initialize(AppPaths::DatabaseFile());
}

bool DataRequesterLocal::Initialize(const std::string& databaseFile)
{
    if (instance)
    {
        EngineLog.Error("DataRequesterLocal class already initialized!");
        return true;
    }
    auto created = std::make_shared<DataRequesterLocal>();
    // A frame must not wait for the disk: the game's commits are synced aside.
    created->connection.SyncAside();
    if (!created->connection.Open(databaseFile, true))
    {
        return false;
    }
    instance = std::move(created);
    return true;
}

void DataRequesterLocal::Destroy()
{
    if (!instance)
    {
        return;
    }
    // Quitting from inside an action must not cost the player what the action has already written.
    while (instance->scopeDepth > 0)
    {
        instance->EndScope(true);
    }
    instance->connection.Close(true);
    instance.reset();
}

DataRequesterLocal* DataRequesterLocal::Instance()
{
    return instance.get();
}

bool DataRequesterLocal::ExecuteQuery(const std::string& queryText)
{
    if (scopeDepth == 0)
    {
        const bool written = !queryText.empty() && connection.ExecuteQuery(queryText);
        if (written && !connection.InTransaction())
        {
            OnCommitted.InvokeGuarded();
        }
        return written;
    }

    // After some failures SQLite ends the transaction by itself, and a further write would be committed alone.
    if (writeFailedInScope || queryText.empty() || !connection.InTransaction())
    {
        writeFailedInScope = true;
        return false;
    }
    if (const auto body = TransactionBody(queryText))
    {
        BeginScope();
        return EndScope(body->empty() || ExecuteQuery(*body));
    }
    writeFailedInScope = !connection.ExecuteQuery(queryText);
    return !writeFailedInScope;
}

std::optional<bool> DataRequesterLocal::ExecuteKept(const QueriesHolder::KeptQuery& query,
                                                    std::span<const QueryArgument> arguments)
{
    constexpr std::size_t MostParameters = 16;
    if (query.bare.size() > MostParameters || query.bare.size() > arguments.size())
    {
        return std::nullopt;
    }
    std::array<Database::SQLite::BoundValue, MostParameters> values;
    for (std::size_t index = 0; index < query.bare.size(); ++index)
    {
        const std::string_view text = arguments[index].Text();
        if (!query.bare[index])
        {
            values[index] = text;
            continue;
        }
        // Outside quotes the text was a number literal; anything else takes the text's way, which refuses it.
        const char* const end = text.data() + text.size();
        std::int64_t integer = 0;
        double real = 0;
        if (const auto [last, error] = std::from_chars(text.data(), end, integer); error == std::errc() && last == end)
        {
            values[index] = integer;
        }
        else if (const auto [last, error] = std::from_chars(text.data(), end, real);
                 error == std::errc() && last == end)
        {
            values[index] = real;
        }
        else
        {
            return std::nullopt;
        }
    }
    const std::span<const Database::SQLite::BoundValue> bound(values.data(), query.bare.size());

    if (scopeDepth == 0)
    {
        const auto written = connection.ExecuteKept(query.text, bound);
        if (written && *written && !connection.InTransaction())
        {
            OnCommitted.InvokeGuarded();
        }
        return written;
    }
    // After some failures SQLite ends the transaction by itself, and a further write would be committed alone.
    if (writeFailedInScope || !connection.InTransaction())
    {
        writeFailedInScope = true;
        return false;
    }
    const auto written = connection.ExecuteKept(query.text, bound);
    if (written)
    {
        writeFailedInScope = !*written;
    }
    return written;
}

void DataRequesterLocal::BeginScope()
{
    ++scopeDepth;
    writeFailedInScope = writeFailedInScope || !RunKept(connection, "SAVEPOINT scope");
}

bool DataRequesterLocal::EndScope(bool keep)
{
    --scopeDepth;
    if (!writeFailedInScope)
    {
        writeFailedInScope =
            keep ? !RunKept(connection, "RELEASE scope") : !connection.ExecuteQuery("ROLLBACK TO scope; RELEASE scope");
    }
    if (!writeFailedInScope)
    {
        if (!keep)
        {
            OnRolledBack.InvokeGuarded();
        }
        if (scopeDepth == 0)
        {
            OnCommitted.InvokeGuarded();
        }
        return keep;
    }
    if (connection.InTransaction())
    {
        connection.ExecuteQuery("ROLLBACK");
    }
    writeFailedInScope = scopeDepth > 0;
    // Told at each scope's end, not only at the first: what the action changed in memory after the failure was
    // refused as well.
    OnRolledBack.InvokeGuarded();
    return false;
}

std::string DataRequesterLocal::SelectByKey(std::string_view tableName, std::string_view valueName,
                                            std::string_view keyName, std::string_view keyValue)
{
    return fmt::format("SELECT {} FROM {} WHERE {}={}", valueName, tableName, keyName,
                       DataAccessLayer::DataWriter::Literal(keyValue));
}

} // namespace OrvelEngine
