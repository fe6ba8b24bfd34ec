#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "database/sqlite.hpp"
#include "temp_database.hpp"

namespace corvane::database {
namespace {

// Commits no longer copy the log into the database file themselves: the checkpoint thread
// must do it once the log passes its threshold, or the log would grow for ever.
TEST(Checkpointer, CopiesALongLogIntoTheDatabaseFile) {
    testing::TempDatabase temp;
    const std::filesystem::path file = temp.db().path();
    {
        auto conn = temp.db().acquire();
        conn->exec("CREATE TABLE filler (bytes BLOB)");
        const std::string page(4000, 'x');
        for (int batch = 0; batch < 12; ++batch) {
            Transaction tx(*conn, Transaction::Mode::Immediate);
            auto& insert = conn->prepare("INSERT INTO filler VALUES (?)");
            for (int row = 0; row < 100; ++row) {
                insert.bind(1, page);
                insert.step();
                insert.reset();
            }
            tx.commit();
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(file) < 4'000'000 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(std::filesystem::file_size(file), 4'000'000u);
}

}  // namespace
}  // namespace corvane::database
