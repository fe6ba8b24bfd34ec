#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace corvane::database {

// Makes commits durable in groups. A commit only appends to the write-ahead log; before its
// caller answers, it waits for one sync of the log that began after the commit. Writers that
// commit while a sync runs share the next one, so a burst of writers pays for a few syncs
// instead of one each, and the write lock is never held across a sync.
class GroupCommit {
  public:
    // `sync` flushes the log to disk and throws when it cannot.
    explicit GroupCommit(std::function<void()> sync) : sync_(std::move(sync)) {}

    // Called by a writer right after its COMMIT, still holding the write lock; the ticket
    // names that commit.
    std::uint64_t committed() {
        std::lock_guard lock(mutex_);
        return ++last_commit_;
    }

    // Returns once a sync that began after commit `ticket` has finished; throws the sync's
    // failure to every writer it was to cover.
    void wait_durable(std::uint64_t ticket) {
        std::unique_lock lock(mutex_);
        while (synced_ < ticket) {
            if (syncing_) {
                done_.wait(lock);
                if (synced_ < ticket && failed_ >= ticket) throw SyncFailed();
                continue;
            }
            syncing_ = true;
            const std::uint64_t covers = last_commit_;
            lock.unlock();
            bool ok = true;
            try {
                sync_();
            } catch (...) {
                ok = false;
            }
            lock.lock();
            syncing_ = false;
            if (ok) {
                synced_ = covers;
            } else {
                failed_ = covers;
            }
            done_.notify_all();
            if (!ok) throw SyncFailed();
        }
    }

    struct SyncFailed : std::runtime_error {
        SyncFailed() : std::runtime_error("the database could not be flushed to disk") {}
    };

  private:
    std::function<void()> sync_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t last_commit_ = 0;
    std::uint64_t synced_ = 0;
    std::uint64_t failed_ = 0;
    bool syncing_ = false;
};

}  // namespace corvane::database
