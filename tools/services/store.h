#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Services
{

/// Writes the bytes to a new owner-only file beside `file`, then puts it in the file's place. False on a failure, which
/// leaves the file as it was.
bool WriteOwnerOnly(const std::filesystem::path& file, std::string_view bytes);

/// One prepared statement. Values go in through bound parameters only.
class Statement
{
public:
    Statement(sqlite3* database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Parameters count from 1.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::optional<std::string>& text);
    Statement& BindBlob(int index, std::string_view bytes);

    /// True while there is a row to read; false when done. Throws on an error.
    bool Step();
    /// Steps to the end, for a statement that gives no rows.
    void Run();

    /// Columns count from 0.
    std::int64_t Int(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

/// The services' one SQLite file, in write-ahead mode. Copies of the program may share it.
class Store
{
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Opens or creates the file (owner-only) and its tables.
    void Open(const std::filesystem::path& file);
    void Close();
    void Execute(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return database; }

private:
    friend class Transaction;
    sqlite3* database = nullptr;
    std::mutex mutex;
};

/// Holds the store for one request: one immediate transaction, rolled back unless committed.
class Transaction
{
public:
    /// A reading transaction takes the write lock only when it comes to write.
    explicit Transaction(Store& store, bool reading = false);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Statement Prepare(std::string_view sql) const { return Statement(store.database, sql); }
    /// Ends the transaction and lets the store go; later calls do nothing.
    void Commit();
    Store& Owner() const { return store; }

private:
    Store& store;
    std::unique_lock<std::mutex> lock;
    bool open = false;
};

} // namespace Services
