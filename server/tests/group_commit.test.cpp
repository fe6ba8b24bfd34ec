#include "database/group_commit.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace corvane::database {
namespace {

// Writers commit one after another (as under the write lock) and then wait side by side.
// Every writer must return only after a sync that began after its commit, and a burst must
// share syncs.
TEST(GroupCommit, EveryWriterWaitsForASyncThatBeganAfterItsCommit) {
    std::atomic<std::uint64_t> commits{0};
    std::atomic<std::uint64_t> covered{0};
    std::atomic<int> syncs{0};
    GroupCommit group([&] {
        std::uint64_t seen = commits.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        covered = seen;
        ++syncs;
    });
    std::mutex turn;
    std::atomic<int> early{0};
    constexpr int kWriters = 16, kCommitsEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&] {
            for (int i = 0; i < kCommitsEach; ++i) {
                std::uint64_t ticket;
                {
                    // The commit reaches the log before the writer takes its ticket, as
                    // SQLite's COMMIT does; counting it after would let a sync begun in between
                    // look as if it missed a commit it did cover.
                    std::lock_guard lock(turn);
                    ++commits;
                    ticket = group.committed();
                }
                group.wait_durable(ticket);
                if (covered.load() < ticket) ++early;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(early.load(), 0);
    EXPECT_LT(syncs.load(), kWriters * kCommitsEach / 2);
}

TEST(GroupCommit, AFailedSyncFailsTheWritersItCoveredAndTheNextSyncServesLaterOnes) {
    bool fail = true;
    GroupCommit group([&] {
        if (fail) throw std::runtime_error("disk gone");
    });
    std::uint64_t first = group.committed();
    EXPECT_THROW(group.wait_durable(first), GroupCommit::SyncFailed);
    fail = false;
    std::uint64_t second = group.committed();
    EXPECT_NO_THROW(group.wait_durable(second));
}

}  // namespace
}  // namespace corvane::database
