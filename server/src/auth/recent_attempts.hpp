#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace corvane::auth {

// Attempts per key (an email, a client address) within a sliding window, for rate limits.
// Thread-safe.
class RecentAttempts {
  public:
    using Clock = std::chrono::steady_clock;

    RecentAttempts(std::size_t limit, Clock::duration window) : limit_(limit), window_(window) {}

    // Counts an attempt for `key` unless `limit` of them were already counted within the
    // window; returns whether it was counted. Counting comes before the work it guards, so
    // attempts that arrive together cannot all pass before any of them is recorded.
    bool count(const std::string& key, Clock::time_point now = Clock::now());
    void forget(const std::string& key);

  private:
    std::size_t limit_;
    Clock::duration window_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Clock::time_point>> attempts_;
};

}  // namespace corvane::auth
