#include "corvane/local_backend.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

namespace corvane {
namespace {

// A program that quits as soon as its backend is up (a second copy, a window closed at once, a
// service stopped right after "ready") stops the backend straight after start. Before the
// serving thread had begun to listen, stop found nothing running and the thread then listened
// for ever, so the program never ended.
TEST(LocalBackend, StopsWhenStoppedRightAfterStarting) {
    std::random_device random;
    const auto folder =
        std::filesystem::temp_directory_path() / ("corvane-backend-" + std::to_string(random()));
    std::promise<void> finished;
    auto done = finished.get_future();
    std::thread([&folder, finished = std::move(finished)]() mutable {
        for (int round = 0; round < 20; ++round) {
            LocalBackendOptions options;
            options.host = "127.0.0.1";
            options.port = 0;
            options.data_dir = folder;
            options.workers = 1;
            LocalBackend backend(options);
            backend.start();
            backend.stop();
        }
        finished.set_value();
    }).detach();
    const bool stopped = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!stopped) {
        ADD_FAILURE() << "a backend stopped right after starting was still running after 60 s";
        // The stuck thread holds the backend; ending here is the only way out.
        std::_Exit(1);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvane
