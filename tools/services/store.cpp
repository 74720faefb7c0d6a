/*
 * Wraps one SQLite connection so that work on it runs in transactions, one at a time within the
 * process. Store opens the file, sets the connection up and creates the tables; a Transaction then
 * locks the store's mutex, begins, and hands out Statements that bind values, step and read
 * columns. Failures to open, prepare, step or run a script become std::runtime_error, and the
 * exception's way out through the Transaction's destructor undoes the work. Open has to succeed
 * before a Transaction is made. Apart from this, a helper replaces a small file as a whole.
 */
#include "tools/services/store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Services
{

namespace
{

// The message is the connection's latest error, so this must be called before any other SQLite
// call on the same connection.
[[noreturn]] void Fail(sqlite3* database, std::string_view what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(database));
}

// Runs at each Open, so every statement must do nothing when its table or index is already there.
// For the same reason a column added to one of these tables does not reach a file that has the
// table; that needs a separate ALTER TABLE.
constexpr std::string_view schema = R"(
CREATE TABLE IF NOT EXISTS shared (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, app TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
    hash BLOB PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id), created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens(account);
CREATE TABLE IF NOT EXISTS players (
    reg_id INTEGER PRIMARY KEY, account INTEGER NOT NULL UNIQUE REFERENCES accounts(id),
    public_id TEXT NOT NULL UNIQUE, name TEXT, attributes TEXT, country TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
    reg_id INTEGER NOT NULL REFERENCES players(reg_id), leaderboard TEXT NOT NULL, country TEXT NOT NULL,
    score REAL NOT NULL, time_ms INTEGER NOT NULL, PRIMARY KEY (reg_id, leaderboard));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(leaderboard, score DESC, time_ms);
CREATE TABLE IF NOT EXISTS bots (
    id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE, name TEXT, country TEXT NOT NULL,
    start_stars REAL NOT NULL, final_stars REAL NOT NULL, stars_per_day REAL NOT NULL, start_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS assets (
    id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id), tag TEXT NOT NULL,
    version TEXT NOT NULL, time_ms INTEGER NOT NULL, hash TEXT NOT NULL, meta TEXT NOT NULL,
    blob_id TEXT NOT NULL UNIQUE, bytes BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS assets_by_account ON assets(account, time_ms);
CREATE TABLE IF NOT EXISTS asset_ids (
    asset INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE, key TEXT NOT NULL, value TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS asset_ids_by_pair ON asset_ids(key, value);
CREATE INDEX IF NOT EXISTS asset_ids_by_asset ON asset_ids(asset);
CREATE TABLE IF NOT EXISTS error_records (
    id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, uid TEXT NOT NULL, msg TEXT NOT NULL, v INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS purchases (
    id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id), user_uuid TEXT NOT NULL,
    sku TEXT NOT NULL, iap_uuid TEXT NOT NULL, token TEXT NOT NULL, sandbox INTEGER NOT NULL, status TEXT NOT NULL,
    time_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS purchases_by_token ON purchases(token);
CREATE TABLE IF NOT EXISTS social_tokens (
    hash BLOB PRIMARY KEY, provider TEXT NOT NULL, user_id TEXT NOT NULL, name TEXT NOT NULL,
    created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS local_accounts (
    provider TEXT NOT NULL, name TEXT NOT NULL, salt BLOB NOT NULL, hash BLOB NOT NULL, created_ms INTEGER NOT NULL,
    PRIMARY KEY (provider, name));
CREATE TABLE IF NOT EXISTS report_uploads (
    id TEXT PRIMARY KEY, created_ms INTEGER NOT NULL, digest BLOB);
CREATE INDEX IF NOT EXISTS report_uploads_by_digest ON report_uploads(digest);
CREATE TABLE IF NOT EXISTS proved_ids (
    account INTEGER NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, value TEXT NOT NULL,
    PRIMARY KEY (account, key, value));
)";

} // namespace

bool WriteOwnerOnly(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::path part = file;
    // The new bytes gather in the same directory as the target, so the rename below stays within
    // one file system and swaps the file in one step.
    part += ".part";
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        return false;
    }
    // The mode given to open counts only when it creates the file; a ".part" left from an earlier
    // run would keep its old mode without this.
    bool written = fchmod(fd, 0600) == 0;
    // A write may take fewer bytes than offered. With 10000 bytes and a first count of 4096, the
    // next write starts at 4096 with 5904 left. A count of zero or less ends the loop as a
    // failure; empty input skips it and gives an empty file.
    for (std::size_t done = 0; written && done < bytes.size();)
    {
        ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    // close stands first in the condition so that the descriptor is released even after a failed
    // write, and its own error counts as a failure too.
    written = ::close(fd) == 0 && written;
    std::error_code error;
    if (written)
    {
        std::filesystem::rename(part, file, error);
    }
    if (!written || error)
    {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

Statement::Statement(sqlite3* database, std::string_view sql) : database(database)
{
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement of the text is compiled. On a failure SQLite leaves the handle null, so throwing
    // here leaks nothing.
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
    {
        Fail(database, "Preparing a statement");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement);
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(statement, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    sqlite3_bind_double(statement, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so callers may bind temporaries that
    // are gone before Step.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& text)
{
    if (text)
    {
        return Bind(index, std::string_view(*text));
    }
    // An absent value is stored as NULL, which OptionalText gives back as nullopt; an empty string
    // is a different value.
    sqlite3_bind_null(statement, index);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes)
{
    sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::Step()
{
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
    {
        return true;
    }
    if (result == SQLITE_DONE)
    {
        return false;
    }
    // Everything but a row or the end lands here, including a broken constraint and a lock still
    // held by another process when the busy timeout runs out.
    Fail(database, "Running a statement");
}

void Statement::Run()
{
    while (Step())
    {
    }
}

std::int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double Statement::Double(int column) const
{
    return sqlite3_column_double(statement, column);
}

std::string Statement::Text(int column) const
{
    // The size is asked for after the bytes, since fetching them may convert the value. Taking
    // bytes and size together keeps zero bytes inside blobs such as salts and hashes. NULL and an
    // empty blob both give a null pointer and so an empty string.
    const void* bytes = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::string> Statement::OptionalText(int column) const
{
    if (IsNull(column))
    {
        return std::nullopt;
    }
    return Text(column);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

Store::~Store()
{
    Close();
}

void Store::Open(const std::filesystem::path& file)
{
    Close();
    // The file is the owner's alone, and SQLite gives its -wal and -shm companions the same mode.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        throw std::runtime_error("Opening " + file.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    // SQLITE_OPEN_CREATE is left out because the file was made above with its mode; SQLite takes
    // an empty file as a new database.
    int result = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK)
    {
        // A failed open usually still gives a handle, which holds the reason and must be closed,
        // so the text is copied before Close.
        std::string reason = database ? sqlite3_errmsg(database) : "out of memory";
        Close();
        throw std::runtime_error("Opening " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(database, 5000);
    // SQLite keeps foreign_keys per connection, so it is set at each Open; the schema's REFERENCES
    // and ON DELETE CASCADE depend on it.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    Execute(schema);
}

void Store::Close()
{
    if (database)
    {
        sqlite3_close_v2(database);
        // Clearing the pointer makes a second Close, or the destructor after one, do nothing.
        database = nullptr;
    }
}

void Store::Execute(std::string_view sql)
{
    // sqlite3_exec needs text that ends in a zero byte, which a string_view does not promise.
    std::string text(sql);
    if (sqlite3_exec(database, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        Fail(database, "Running a script");
    }
}

std::int64_t Store::LastInsertId() const
{
    return sqlite3_last_insert_rowid(database);
}

int Store::Changes() const
{
    return sqlite3_changes(database);
}

// The mutex is locked before BEGIN, as the connection holds one transaction at a time. It is not
// recursive, so a second Transaction on the same store in the same thread would hang. If BEGIN
// throws, the lock member still lets go.
Transaction::Transaction(Store& store, bool reading) : store(store), lock(store.mutex)
{
    store.Execute(reading ? "BEGIN DEFERRED" : "BEGIN IMMEDIATE");
    open = true;
}

Transaction::~Transaction()
{
    if (open)
    {
        // Called directly and with its result ignored, because Execute could throw out of a
        // destructor. The mutex is released after this, when the members are destroyed.
        sqlite3_exec(store.database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit()
{
    if (!open)
    {
        return;
    }
    // If COMMIT throws, `open` is still true and the destructor rolls back. After a success the
    // mutex is free, so the transaction must not be used for further statements.
    store.Execute("COMMIT");
    open = false;
    lock.unlock();
}

} // namespace Services
