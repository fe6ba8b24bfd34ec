/*
 * Wraps SQLite connections, cached statements and transactions, and turns failed SQLite calls into
 * DatabaseError. A caller acquires a Lease, may open a Transaction on its connection, then
 * prepares, binds and steps statements; the end of the lease puts the connection back in the pool.
 * Connections opened by one Database share one Writers object. An Immediate transaction holds its
 * turn from before BEGIN until after COMMIT, then gives it up and waits for the log to be flushed,
 * while a hook on each connection reports the log's length to the checkpointer.
 */
#include "database/sqlite.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane::database {

namespace {

[[noreturn]] void fail(sqlite3* db, int code) {
    throw DatabaseError(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : code,
                        sqlite3_errmsg(db));
}

// Flushes the database's write-ahead log. A log that is gone was checkpointed into the
// database file, which SQLite syncs itself before removing the log.
void sync_log(const std::string& log_path) {
    int fd = ::open(log_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        throw DatabaseError(SQLITE_IOERR, "cannot open " + log_path + ": " + std::strerror(errno));
    }
    int rc = ::fdatasync(fd);
    // Saved before close(), which may overwrite errno.
    int error = errno;
    ::close(fd);
    if (rc != 0) {
        throw DatabaseError(SQLITE_IOERR_FSYNC,
                            "cannot flush " + log_path + ": " + std::strerror(error));
    }
}

void current_actor(sqlite3_context* context, int, sqlite3_value**) {
    // The actor is read when the SQL function is called, so act_as() also affects statements that
    // are already prepared and cached.
    const auto& actor = static_cast<Connection*>(sqlite3_user_data(context))->actor();
    if (actor) {
        sqlite3_result_text(context, actor->c_str(), static_cast<int>(actor->size()),
                            SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(context);
    }
}

void paused_history(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int(context,
                       static_cast<Connection*>(sqlite3_user_data(context))->history_paused());
}

// SQLite calls this after a commit to the log, with the log's total length in pages. Any result
// other than SQLITE_OK would come back as an error from a COMMIT that has already taken effect.
int on_log_written(void* writers, sqlite3*, const char*, int log_pages) {
    static_cast<Writers*>(writers)->checkpoints.committed(log_pages);
    return SQLITE_OK;
}

}  // namespace

// For a database "app.db" the flushed file is "app.db-wal", the name SQLite gives its log. The
// lambda keeps its own copy of that path.
Writers::Writers(const std::string& database_path)
    : durable([log = database_path + "-wal"] { sync_log(log); }), checkpoints(database_path) {}

void Statement::bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else {
        const auto& s = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the value may be gone before the
        // statement is stepped.
        rc =
            sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(sqlite3_db_handle(stmt_), rc);
}

void Statement::bind_all(const std::vector<Value>& values) {
    // SQLite numbers parameters from 1, so values[0] is bound to index 1.
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = sqlite3_db_handle(stmt_);
    // Code and message are copied before the reset, which ends the failed run and leaves the
    // statement ready for reuse.
    DatabaseError error(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset() keeps the bindings; without this call a reused statement would carry old
    // values into parameters not bound again.
    sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::text(int i) const {
    // The text is fetched before its length because the fetch may convert the column and change
    // its size. The view points into SQLite's memory and ends with the next step or reset; NULL
    // gives an empty view, so only is_null() tells it from an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
}

Value Statement::value(int i) const {
    switch (column_type(i)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return integer(i);
        case SQLITE_FLOAT:
            return real(i);
        default:
            return std::string(text(i));
    }
}

Connection::Connection(const std::string& path, std::shared_ptr<Writers> writers)
    : writers_(std::move(writers)) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and must be closed, so
        // the message is copied first.
        std::string message = db_ ? sqlite3_errmsg(db_) : "cannot open database";
        sqlite3_close(db_);
        throw DatabaseError(rc, message + ": " + path);
    }
    sqlite3_busy_timeout(db_, 10000);
    // Every acknowledged commit must be on disk, not only in the OS cache: either SQLite syncs
    // the log at each commit (FULL), or the writers' group commit does it for several commits
    // at once (NORMAL still keeps the database consistent after a power cut).
    // A read sorted after it is filtered (every document of an owner and their organisations,
    // newest first) sorts in memory: a temporary file would be written and read back each time.
    exec(std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") +
         (writers_ ? "NORMAL" : "FULL") + "; PRAGMA foreign_keys=ON; PRAGMA temp_store=MEMORY;");
    // Replaces SQLite's checkpoint inside COMMIT with the writers' own thread.
    if (writers_) sqlite3_wal_hook(db_, on_log_written, writers_.get());
    // SQLite keeps the raw `this`, so a Connection must stay at its address. The functions are not
    // marked deterministic, since their results change with act_as() and pause_history().
    sqlite3_create_function(db_, "auth_uid", 0, SQLITE_UTF8, this, current_actor, nullptr, nullptr);
    sqlite3_create_function(db_, "history_paused", 0, SQLITE_UTF8, this, paused_history, nullptr,
                            nullptr);
}

Connection::~Connection() {
    // Statements are finalized first, because sqlite3_close() refuses to close a connection that
    // still has some.
    cache_.clear();
    sqlite3_close(db_);
}

void Connection::exec(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : "SQLite error";
        sqlite3_free(error);
        throw DatabaseError(sqlite3_extended_errcode(db_), message);
    }
}

// The SQL text is the key, so the same text gives the same Statement, and asking again restarts
// it. The size test precedes the insert: the cache can reach 513 entries, and the next new text
// finalizes them all and starts again at one.
Statement& Connection::prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        it->second->reset();
        return *it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc);
    // Ad-hoc queries (long IN lists) would grow the cache without bound.
    if (cache_.size() > 512) cache_.clear();
    auto [inserted, _] = cache_.emplace(sql, std::make_unique<Statement>(stmt));
    return *inserted->second;
}

Transaction::Transaction(Connection& conn, Mode mode) : conn_(conn) {
    // The turn is not recursive: a thread must not begin a second Immediate transaction on the
    // same Writers while its first still holds it.
    if (mode == Mode::Immediate && conn_.writers())
        writing_ = std::unique_lock(conn_.writers()->turn);
    conn_.exec(mode == Mode::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            // The turn is a member, released only after this body, so the rollback finishes before
            // the next writer starts.
            conn_.exec("ROLLBACK");
        } catch (const DatabaseError&) {
            // SQLite already rolled back after the failure that brought us here.
        }
    }
}

void Transaction::commit() {
    conn_.exec("COMMIT");
    // Set before the wait: if the flush fails, the commit has already taken effect and there is
    // nothing left to roll back.
    done_ = true;
    if (!writing_.owns_lock()) return;
    // The ticket is taken while the turn is still held, so tickets follow the order of commits.
    // Unlocking before the wait lets the next writer commit meanwhile and share a flush.
    std::uint64_t ticket = conn_.writers()->durable.committed();
    writing_.unlock();
    try {
        conn_.writers()->durable.wait_durable(ticket);
    } catch (const GroupCommit::SyncFailed& failure) {
        throw DatabaseError(SQLITE_IOERR_FSYNC, failure.what());
    }
}

Database::Database(std::string path)
    : path_(std::move(path)), writers_(std::make_shared<Writers>(path_)) {}

std::unique_ptr<Connection> Database::open() {
    return std::make_unique<Connection>(path_, writers_);
}

Database::Lease Database::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto conn = std::move(idle_.back());
            idle_.pop_back();
            // A pooled connection still carries the actor and pause flag of its last lease.
            conn->act_as(std::nullopt);
            conn->pause_history(false);
            return Lease(*this, std::move(conn));
        }
    }
    // Opening happens outside the lock, so it does not hold up other threads; the pool sets no
    // limit on open connections.
    return Lease(*this, open());
}

Database::Lease::~Lease() {
    if (!conn_ || !db_) return;
    // Autocommit is off while a transaction is open; the connection then stays in conn_ and is
    // closed with the lease.
    if (!sqlite3_get_autocommit(conn_->handle()))
        return;  // never pool a connection mid-transaction
    std::lock_guard lock(db_->mutex_);
    db_->idle_.push_back(std::move(conn_));
}

}  // namespace corvane::database
