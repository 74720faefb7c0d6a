/*
 * Builds the connection's typed reads on the single virtual one, `VisitRows`. `ReadRows` serves
 * the reads of many rows and reports a failure; `ReadFirstCell` stops after one row and leaves the
 * result code to its caller. The other helpers match column names to model members and log what
 * does not fit. A callback that returns false ends the read, which keeps rows with unsuitable
 * columns from the row handler.
 */
#include "engine/persistence/sqlite/database_connection.h"

#include "engine/core/logger.h"
#include "platform/core/object.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace OrvelEngine::Database
{

namespace
{

const ConsoleLogger logger("SqliteConnection");

/// Whether a cell's storage class can be read as the wanted kind without changing its meaning.
bool Serves(DbValue::Kind cell, DbValue::Kind wanted)
{
    using enum DbValue::Kind;
    // Cells from `VisitRows` are null, Int64, Double, String or Blob, hence no cases for the
    // narrow kinds. A Double of 3.0 does not serve an Int32, and a null serves only a string.
    switch (cell)
    {
    case Int64:
        return wanted == Int32 || wanted == Int64 || wanted == Boolean;
    case Double:
        return wanted == Single || wanted == Double;
    case Null:
        return wanted == String;
    default:
        return wanted == cell;
    }
}

} // namespace

ColumnTable IDatabaseConnection::ReadColumnsToDictionary(std::string_view queryText)
{
    struct ColumnData
    {
        std::vector<DbValue>* rows;
        bool supportInt64;
    };

    ColumnTable table;
    std::vector<ColumnData> columns;
    const auto onColumns = [&](Names names) {
        for (const std::string& name : names)
        {
            // Map entries keep their address when others are added, so the pointers taken below
            // stay valid.
            const auto [entry, isNew] = table.try_emplace(name);
            if (!isNew)
            {
                logger.ErrorFormat("Query \"{0}\" has two columns named \"{1}\"", queryText, name);
                // This frees the cells that `columns` points to, so the read must end here, before
                // a row arrives.
                table.clear();
                return false;
            }
            columns.push_back({&entry->second, name.ends_with("_long")});
        }
        return true;
    };
    ReadRows(queryText, onColumns, [&](Row row) {
        // A later statement may have more or fewer columns than the first; the surplus on either
        // side is skipped.
        for (std::size_t index = 0; index < std::min(row.size(), columns.size()); ++index)
        {
            const auto* integer = row[index].GetIf<std::int64_t>();
            // 4294967301 in a column `total` is kept as 5, its low 32 bits, but whole in
            // `total_long`.
            const bool narrow = integer != nullptr && !columns[index].supportInt64;
            columns[index].rows->push_back(narrow ? DbValue(static_cast<std::int32_t>(*integer))
                                                  : std::move(row[index]));
        }
    });
    return table;
}

void IDatabaseConnection::ReadRows(std::string_view queryText, std::function<bool(Names)> onColumns,
                                   std::function<void(Row)> onRow)
{
    const auto everyRow = [&onRow](Row row) {
        onRow(row);
        return true;
    };
    ReportError(VisitRows(queryText, {.onColumns = std::move(onColumns), .onRow = everyRow}));
}

IDatabaseConnection::Reading<DbValue> IDatabaseConnection::ReadFirstCell(std::string_view queryText,
                                                                         DbValue::Kind wanted)
{
    Reading<DbValue> reading;
    const auto onRow = [&](Row row) {
        WarnOfExtraColumns(row);
        if (Serves(row[0].GetKind(), wanted))
        {
            // A null is replaced by the empty text here because `ConvertTo` would keep it null. An
            // integer too large for an Int32 does convert to null and is reported.
            reading.value = row[0].IsNull() ? DbValue("") : row[0].ConvertTo(wanted);
            if (reading.value->IsNull())
            {
                ReportUnconverted(0, row[0]);
            }
        }
        return false;
    };
    reading.result = VisitRows(queryText, {.onColumns = nullptr, .onRow = onRow, .firstStatementOnly = true});
    return reading;
}

std::vector<int> IDatabaseConnection::MapColumns(Names columns, std::span<const std::string_view> members)
{
    std::vector<int> mapping;
    for (const std::string& column : columns)
    {
        const auto member = std::ranges::find(members, column);
        // Members `name`, `id` and columns `id`, `name`, `extra` give 1, 0, -1. The comparison is
        // exact, including case.
        mapping.push_back(member != members.end() ? static_cast<int>(member - members.begin()) : Unmapped);
    }
    return mapping;
}

void IDatabaseConnection::ReportUnfilled(std::string_view queryText, const std::type_info& model,
                                         std::span<const std::string_view> members, std::span<const int> mapping)
{
    std::vector<std::string_view> unfilled;
    for (std::size_t member = 0; member < members.size(); ++member)
    {
        if (std::ranges::find(mapping, static_cast<int>(member)) == mapping.end())
        {
            unfilled.push_back(members[member]);
        }
    }
    if (!unfilled.empty())
    {
        logger.ErrorFormat("Query \"{0}\" not filled all model \"{1}\" properties: {2}", queryText,
                           SimpleClassName(model), fmt::to_string(fmt::join(unfilled, ", ")));
    }
}

void IDatabaseConnection::ReportUnconverted(std::size_t column, const DbValue& cell)
{
    logger.ErrorFormat("Can't map property by index \"{0}\". The {1} '{2}' does not fit the requested type.", column,
                       DbValue::KindName(cell.GetKind()), cell.ToText());
}

void IDatabaseConnection::WarnOfExtraColumns(Row row)
{
    if (row.size() > 1)
    {
        logger.Warning("Query result contains more than one column.");
    }
}

// `ReadRowsToDictionary` passes this as its column callback, so any other count ends the read and
// gives an empty map.
bool IDatabaseConnection::CheckTwoColumns(Names columns)
{
    if (columns.size() != 2)
    {
        logger.ErrorFormat("{0} incorrect column count {1}", "ReadRowsToDictionary", columns.size());
    }
    return columns.size() == 2;
}

} // namespace OrvelEngine::Database
