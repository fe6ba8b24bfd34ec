// Times the benchmark's reads directly on a corvane-server database file, as the baseline for
// the server's figures. Prints one JSON object.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The steady clock ignores changes to the system time, so an adjustment during a run cannot skew
// the figure.
double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

volatile std::size_t bytes_read = 0;  // keeps the column reads from being optimised away

// Steps through every row and touches every column, as a reader that renders them must.
std::size_t read_all(sqlite3_stmt* stmt) {
    std::size_t rows = 0, bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The text call comes first because it may convert the value: sqlite3_column_bytes
            // then gives the length of that text, so the integer 1234 counts 4 bytes and a NULL
            // counts 0.
            sqlite3_column_text(stmt, i);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        }
    }
    // SQLite refuses a new binding on a statement that was stepped and not reset, so the loop over
    // ids in main depends on this line.
    sqlite3_reset(stmt);
    bytes_read = bytes_read + bytes;
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sqlite-direct DATABASE USER_ID RUNS\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    // Text that atoi cannot read gives 0 and is raised to 1, so list_times is never empty when the
    // median is taken.
    const int runs = std::max(1, std::atoi(argv[3]));
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT * FROM documents WHERE user_id = ?1 OR organisation_id IN "
        "(SELECT org_id FROM organisation_members WHERE user_id = ?1 AND status = 'active') "
        "ORDER BY created_at DESC",
        -1, &list, nullptr);
    sqlite3_bind_text(list, 1, argv[2], -1, SQLITE_TRANSIENT);
    std::vector<double> list_times;
    std::size_t rows = 0;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        rows = read_all(list);
        list_times.push_back(milliseconds_since(start));
    }
    std::sort(list_times.begin(), list_times.end());

    std::vector<std::string> ids;
    sqlite3_stmt* id_list = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM documents WHERE user_id = ? ORDER BY rowid LIMIT 1000",
                       -1, &id_list, nullptr);
    sqlite3_bind_text(id_list, 1, argv[2], -1, SQLITE_TRANSIENT);
    while (sqlite3_step(id_list) == SQLITE_ROW) {
        ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(id_list, 0)));
    }
    sqlite3_stmt* single = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM documents WHERE id = ?", -1, &single, nullptr);
    // The ids are gathered before the clock starts, so the total covers binding and reading up to
    // 1000 rows by id, not finding them.
    auto start = std::chrono::steady_clock::now();
    for (const auto& id : ids) {
        sqlite3_bind_text(single, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        read_all(single);
    }
    double singles = milliseconds_since(start);

    // With the times sorted, 5 runs report index 2, the middle one; 4 runs also report index 2,
    // the upper of the middle two.
    std::printf(
        "{\"rows\":%zu,\"listMedianMs\":%.3f,\"singleReads\":%zu,\"singleReadsTotalMs\":%.3f}\n",
        rows, list_times[list_times.size() / 2], ids.size(), singles);
    // Statements go before the connection: sqlite3_close answers SQLITE_BUSY while one is still
    // open.
    sqlite3_finalize(list);
    sqlite3_finalize(id_list);
    sqlite3_finalize(single);
    sqlite3_close(db);
    return 0;
}
