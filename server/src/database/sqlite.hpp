#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include <vector>
#include "database/checkpointer.hpp"
#include "database/group_commit.hpp"

namespace corvane::database {

// A value bound to or read from SQLite. Booleans travel as integers; dates and timestamps as
// text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool is_null(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Raised for every SQLite failure, carrying SQLite's extended result code so callers can tell a
// constraint violation from a busy or broken database.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(int code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    bool is_constraint() const { return (code_ & 0xff) == SQLITE_CONSTRAINT; }

  private:
    int code_;
};

class Statement {
  public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    void bind(int index, const Value& value);
    void bind_all(const std::vector<Value>& values);
    // Advances to the next row; false once the statement is done.
    bool step();
    void reset();

    int column_count() const { return sqlite3_column_count(stmt_); }
    int column_type(int i) const { return sqlite3_column_type(stmt_, i); }
    bool is_null(int i) const { return column_type(i) == SQLITE_NULL; }
    std::int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    std::string_view text(int i) const;
    Value value(int i) const;

  private:
    sqlite3_stmt* stmt_;
};

// What the connections of one database share for writing: the lock writers take in turn, the
// group commit that makes their commits durable before they answer, and the checkpoints
// that keep the log short without holding them up.
struct Writers {
    explicit Writers(const std::string& database_path);
    std::mutex turn;
    GroupCommit durable;
    Checkpointer checkpoints;
};

class Connection {
  public:
    // Without `writers` every commit syncs the log itself (SQLite's synchronous=FULL).
    explicit Connection(const std::string& path, std::shared_ptr<Writers> writers = nullptr);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    void exec(const std::string& sql);
    // Statements are prepared once per connection and reused; the returned statement is reset.
    Statement& prepare(const std::string& sql);
    int changes() const { return sqlite3_changes(db_); }
    sqlite3* handle() { return db_; }
    Writers* writers() const { return writers_.get(); }
    // The user on whose behalf the following statements run, which SQL reads as auth_uid() (as
    // the hosted backend's does), so that triggers can record who changed a row.
    void act_as(std::optional<std::string> user) { actor_ = std::move(user); }
    const std::optional<std::string>& actor() const { return actor_; }
    // While paused, the triggers that record documents' history write nothing (SQL reads it as
    // history_paused()): a restore brings the history of its rows instead of making its own.
    void pause_history(bool paused) { history_paused_ = paused; }
    bool history_paused() const { return history_paused_; }

  private:
    sqlite3* db_ = nullptr;
    std::shared_ptr<Writers> writers_;
    std::optional<std::string> actor_;
    bool history_paused_ = false;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE takes the write lock up front, so a read-then-write inside the transaction
// cannot race another writer: this is what makes counters and get-or-create safe. Writers of
// this process first queue on the shared turn, which wakes them the moment the lock is free
// instead of SQLite's sleeping retries. commit() returns once the commit is on disk.
class Transaction {
  public:
    enum class Mode { Deferred, Immediate };
    Transaction(Connection& conn, Mode mode);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

  private:
    Connection& conn_;
    std::unique_lock<std::mutex> writing_;
    bool done_ = false;
};

// A small pool: SQLite connections are not shared between threads, and WAL lets readers run
// while one writer commits.
class Database {
  public:
    explicit Database(std::string path);

    class Lease {
      public:
        Lease(Database& db, std::unique_ptr<Connection> conn) : db_(&db), conn_(std::move(conn)) {}
        Lease(Lease&&) = default;
        ~Lease();
        Connection& operator*() { return *conn_; }
        Connection* operator->() { return conn_.get(); }

      private:
        Database* db_;
        std::unique_ptr<Connection> conn_;
    };

    Lease acquire();
    const std::string& path() const { return path_; }

  private:
    std::unique_ptr<Connection> open();

    std::string path_;
    std::mutex mutex_;
    std::shared_ptr<Writers> writers_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace corvane::database
