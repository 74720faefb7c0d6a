#pragma once

#include "engine/persistence/sqlite/column_name.h"
#include "engine/persistence/sqlite/db_value.h"
#include "engine/persistence/sqlite/sqlite_native.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace OrvelEngine::Database
{

using ResultCode = OrvelEngine::SQLite::SqliteNative::Result;

/// One connection to one database file, used by one thread at a time. Nothing here throws: a failure is logged, and
/// a read gives what it had collected by then. A text may hold any number of statements.
class IDatabaseConnection
{
public:
    virtual ~IDatabaseConnection() = default;

    /// Empty while closed.
    virtual const std::string& DatabaseFilePath() const = 0;
    virtual bool IsOpened() const = 0;

    virtual bool Open(const std::string& databaseFilePath, bool showLog = true) = 0;

    /// Opens without reporting a failure.
    virtual ResultCode TryOpen(const std::string& databaseFilePath) = 0;

    /// False also when it was not open.
    virtual bool Close(bool showLog = true) = 0;

    /// Runs the statements up to the first that fails. A transaction that the text opened is then rolled back.
    virtual bool ExecuteQuery(const std::string& queryText) = 0;

    /// "[code text] message" of the latest failure; empty for `Ok`.
    virtual std::string GetErrorString(ResultCode result) const = 0;

    /// The columns of the first statement, present even without rows; later statements add to them by position.
    /// Integers are cut to 32 bits unless the column's name ends in "_long".
    ColumnTable ReadColumnsToDictionary(std::string_view queryText);

    /// One T for each row; see `Models::ColumnName`. `controlModelFilling` reports members that no column fills.
    template <class T>
    std::vector<T> ReadRowsToModel(std::string_view queryText, int capacity = 0, bool controlModelFilling = true);

    /// The first cell of every row. NULL, or a cell that is no T, gives T's default.
    template <class T>
    std::vector<T> ReadColumn(std::string_view queryText, int capacity = 0);

    /// A result of exactly two columns, as keys and values.
    template <class Key, class Mapped, class Comparer = std::less<>>
    std::map<Key, Mapped, Comparer> ReadRowsToDictionary(std::string_view queryText, Comparer comparer = {});

    template <class T>
    struct Reading
    {
        ResultCode result = ResultCode::Ok;
        std::optional<T> value;
    };

    /// The first cell of the first statement, if its storage class serves T (NULL serves a string, as the empty
    /// text). Reports nothing.
    template <class T>
    Reading<T> TryRead(std::string_view queryText);

    /// `TryRead` that reports a failure.
    template <class T>
    std::optional<T> Read(std::string_view queryText);

protected:
    using Names = std::span<const std::string>;
    using Row = std::span<DbValue>;

    struct RowVisitor
    {
        /// Called once, with the columns of the first statement. False ends the read.
        std::function<bool(Names)> onColumns;

        /// Cells are null, 64-bit integers, doubles, strings or blobs. False ends the read.
        std::function<bool(Row)> onRow;

        bool firstStatementOnly = false;
    };

    /// The one way of reading, on which all the others are built. Reports nothing.
    virtual ResultCode VisitRows(std::string_view queryText, const RowVisitor& visitor) = 0;

    /// Logs any result but `Ok`, and raises the storage alert where that is the cause.
    virtual void ReportError(ResultCode result) const = 0;

private:
    static constexpr int Unmapped = -1;

    /// Reads rows until `onRow` has seen them all, and reports a failure.
    void ReadRows(std::string_view queryText, std::function<bool(Names)> onColumns, std::function<void(Row)> onRow);

    Reading<DbValue> ReadFirstCell(std::string_view queryText, DbValue::Kind wanted);

    /// For each result column the index of the member that it fills, or `Unmapped`.
    static std::vector<int> MapColumns(Names columns, std::span<const std::string_view> members);
    static void ReportUnfilled(std::string_view queryText, const std::type_info& model,
                               std::span<const std::string_view> members, std::span<const int> mapping);
    static void ReportUnconverted(std::size_t column, const DbValue& cell);
    static void WarnOfExtraColumns(Row row);
    static bool CheckTwoColumns(Names columns);

    template <class T>
    static T Convert(Row row, std::size_t column)
    {
        std::optional<T> value = row[column].As<T>();
        if (!value && !row[column].IsNull())
        {
            ReportUnconverted(column, row[column]);
        }
        return std::move(value).value_or(T{});
    }
};

template <class T>
std::vector<T> IDatabaseConnection::ReadRowsToModel(std::string_view queryText, int capacity, bool controlModelFilling)
{
    const Columns<T> members = T::ColumnNames();
    std::vector<std::string_view> memberNames;
    for (const auto& member : members)
    {
        memberNames.push_back(member.name);
    }

    std::vector<T> models;
    models.reserve(capacity > 0 ? capacity : 0);
    std::vector<int> mapping;
    const auto onColumns = [&](Names columns) {
        mapping = MapColumns(columns, memberNames);
        return true;
    };
    ReadRows(queryText, onColumns, [&](Row row) {
        if (controlModelFilling && models.empty())
        {
            ReportUnfilled(queryText, typeid(T), memberNames, mapping);
        }
        T& model = models.emplace_back();
        for (std::size_t column = 0; column < row.size() && column < mapping.size(); ++column)
        {
            if (mapping[column] != Unmapped && !members[mapping[column]].assign(model, row[column]))
            {
                ReportUnconverted(column, row[column]);
            }
        }
    });
    return models;
}

template <class T>
std::vector<T> IDatabaseConnection::ReadColumn(std::string_view queryText, int capacity)
{
    std::vector<T> cells;
    cells.reserve(capacity > 0 ? capacity : 0);
    ReadRows(queryText, nullptr, [&](Row row) {
        if (cells.empty())
        {
            WarnOfExtraColumns(row);
        }
        cells.push_back(Convert<T>(row, 0));
    });
    return cells;
}

template <class Key, class Mapped, class Comparer>
std::map<Key, Mapped, Comparer> IDatabaseConnection::ReadRowsToDictionary(std::string_view queryText, Comparer comparer)
{
    std::map<Key, Mapped, Comparer> table(std::move(comparer));
    ReadRows(queryText, CheckTwoColumns, [&](Row row) {
        if (row.size() >= 2)
        {
            table.emplace(Convert<Key>(row, 0), Convert<Mapped>(row, 1));
        }
    });
    return table;
}

template <class T>
IDatabaseConnection::Reading<T> IDatabaseConnection::TryRead(std::string_view queryText)
{
    const Reading<DbValue> cell = ReadFirstCell(queryText, DbValue::KindOf<T>());
    return {cell.result, cell.value.value_or(DbValue()).template As<T>()};
}

template <class T>
std::optional<T> IDatabaseConnection::Read(std::string_view queryText)
{
    Reading<T> reading = TryRead<T>(queryText);
    ReportError(reading.result);
    return std::move(reading.value);
}

} // namespace OrvelEngine::Database
