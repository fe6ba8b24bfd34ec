#include "database/checkpointer.hpp"

#include <sqlite3.h>

#include <iostream>

namespace corvane::database {

namespace {

// The checkpoint thread's own connection. It reads the database once: until then SQLite does
// not know that the database keeps a log, and would checkpoint nothing.
sqlite3* open_database(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_busy_timeout(db, 1000) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return db;
    }
    std::cerr << "corvane: cannot open the database for checkpoints: "
              << (db ? sqlite3_errmsg(db) : "out of memory") << "\n";
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

Checkpointer::Checkpointer(std::string database_path)
    : path_(std::move(database_path)), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::committed(int log_pages) {
    if (log_pages < kThresholdPages) return;
    {
        std::lock_guard lock(mutex_);
        if (wanted_) return;
        wanted_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) break;
        wanted_ = false;
        lock.unlock();
        if (db == nullptr) db = open_database(path_);
        // PASSIVE copies what no reader still needs and never blocks readers or writers; the
        // next commit past the threshold asks again for the rest.
        if (db != nullptr) {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace corvane::database
