/*
 * Hashes and checks passwords with libsodium, running each piece of work inside in_slot, which
 * takes a slot first and gives it back however the work ends. A call that finds no free slot waits
 * for a limited time, and is refused at once when the queue is full.
 */
#include "auth/passwords.hpp"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "http/errors.hpp"

namespace corvane::auth {

namespace {

// Every hash or check holds 64 MiB while it runs. About one runs per core (more would only
// share the cores and add memory), a few more wait their turn briefly, and a burst beyond
// that is refused instead of taking memory.
constexpr unsigned kMostSlots = 4;
constexpr std::size_t kWaitingPerSlot = 8;
constexpr auto kLongestWait = std::chrono::seconds(3);

class HashingSlots {
  public:
    // hardware_concurrency() may return 0, which the clamp raises to 1; 8 cores give 4 slots and
    // 32 waiting places. free_ must stay declared before most_waiting_, which is computed from it.
    HashingSlots()
        : free_(std::clamp(std::thread::hardware_concurrency(), 1u, kMostSlots)),
          most_waiting_(free_ * kWaitingPerSlot) {}

    bool acquire() {
        std::unique_lock lock(mutex_);
        if (free_ == 0 && waiting_ >= most_waiting_) return false;
        ++waiting_;
        // The condition is tested before any waiting, so a free slot is taken at once. The wait
        // lets go of the mutex, which release() needs.
        bool got = freed_.wait_for(lock, kLongestWait, [this] { return free_ > 0; });
        --waiting_;
        if (got) --free_;
        return got;
    }

    void release() {
        {
            std::lock_guard lock(mutex_);
            ++free_;
        }
        freed_.notify_one();
    }

  private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t free_;
    std::size_t most_waiting_;
    std::size_t waiting_ = 0;
};

template <typename Work>
auto in_slot(Work work) {
    static HashingSlots slots;
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
    if (!slots.acquire()) {
        throw errors::over_request_rate_limit(
            "Too many password checks at once; try again in a moment");
    }
    // Built only after acquire() succeeded, so a refused call gives nothing back; its destructor
    // also runs when work() throws.
    struct Release {
        HashingSlots& slots;
        ~Release() { slots.release(); }
    } release{slots};
    return work();
}

}  // namespace

std::string hash_password(const std::string& password) {
    return in_slot([&] {
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str_alg(
                hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
            throw std::runtime_error("out of memory while hashing a password");
        }
        return std::string(hash);
    });
}

bool verify_password(const std::string& hash, const std::string& password) {
    return in_slot([&] {
        // Salt and cost are read from the hash text itself, so raising the limits in hash_password
        // leaves stored hashes usable. A malformed hash gives false, like a wrong password.
        return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    });
}

}  // namespace corvane::auth
