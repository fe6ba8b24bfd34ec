#include "auth/recent_attempts.hpp"

#include <iterator>

namespace corvane::auth {

namespace {

// Keys that stopped coming are dropped once this many are kept, so that a stream of new keys
// (random emails) cannot grow the table without end.
constexpr std::size_t kKeysBeforeSweep = 10000;

}  // namespace

bool RecentAttempts::count(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (attempts_.size() >= kKeysBeforeSweep) {
        for (auto it = attempts_.begin(); it != attempts_.end();) {
            it = now - it->second.back() > window_ ? attempts_.erase(it) : std::next(it);
        }
    }
    auto& times = attempts_[key];
    while (!times.empty() && now - times.front() > window_) times.pop_front();
    if (times.size() >= limit_) return false;
    times.push_back(now);
    return true;
}

void RecentAttempts::forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    attempts_.erase(key);
}

}  // namespace corvane::auth
