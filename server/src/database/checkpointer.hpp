#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace corvane::database {

// Copies the write-ahead log back into the database file on a thread of its own. SQLite
// would otherwise do it inside the COMMIT that crosses the log's size threshold, holding up
// that writer, and every writer queued behind it, for a copy and two syncs.
class Checkpointer {
  public:
    // Pages in the log after which a commit asks for a checkpoint (SQLite's own default).
    static constexpr int kThresholdPages = 1000;

    explicit Checkpointer(std::string database_path);
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer();

    // Called after each commit with the pages now in the log; never waits.
    void committed(int log_pages);

  private:
    void run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane::database
