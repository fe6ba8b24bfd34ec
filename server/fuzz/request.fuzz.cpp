// Fuzz target: one REST request as the server sees it after HTTP parsing — a table name, the
// query parameters and a JSON body — planned, turned into SQL and run against a migrated
// database. Input layout: "table\nname=value&name=value\nbody".
#include <cstddef>
#include <cstdint>
#include <string>

#include "http/api_error.hpp"
#include "rest/execute.hpp"
#include "store/migrations.hpp"

namespace {

corvane::store::Database& database() {
    static auto* db = [] {
        auto* created = new corvane::store::Database(":memory:");
        auto conn = created->acquire();
        corvane::store::migrate(*conn);
        conn->exec(
            "INSERT INTO organisations (id, name) VALUES ('00000000-0000-4000-8000-000000000001', "
            "'O');"
            "INSERT INTO organisation_members (org_id, user_id) VALUES "
            "('00000000-0000-4000-8000-000000000001', '00000000-0000-4000-8000-00000000000a');");
        return created;
    }();
    return *db;
}

corvane::rest::QueryParams split_query(const std::string& query) {
    corvane::rest::QueryParams params;
    std::size_t start = 0;
    while (start <= query.size()) {
        auto amp = query.find('&', start);
        std::string pair = query.substr(start, amp - start);
        auto eq = pair.find('=');
        if (!pair.empty())
            params.emplace(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return params;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    std::string input(reinterpret_cast<const char*>(data), size);
    auto first = input.find('\n');
    auto second = first == std::string::npos ? first : input.find('\n', first + 1);
    if (second == std::string::npos) return 0;
    const rest::Table* table = rest::find_table(input.substr(0, first));
    if (!table) return 0;
    auto params = split_query(input.substr(first + 1, second - first - 1));
    auto body = nlohmann::json::parse(input.substr(second + 1), nullptr, false);
    Caller caller{std::string("00000000-0000-4000-8000-00000000000a"), std::nullopt};

    auto conn = database().acquire();
    try {
        auto plan = rest::parse_read(*table, params);
        store::Transaction tx(*conn, store::Transaction::Mode::Immediate);
        rest::read_rows(*conn, plan, caller);
        rest::count_rows(*conn, plan, caller);
        if (!body.is_discarded()) {
            rest::InsertOptions options;
            options.upsert = params.contains("on_conflict");
            auto ids = rest::insert_rows(*conn, *table, caller, body, options);
            rest::read_rows(*conn, plan, caller, &ids);
            if (!plan.filters.empty()) {
                rest::update_rows(*conn, *table, caller, plan.filters, body);
                rest::delete_rows(*conn, *table, caller, plan.filters);
            }
        }
        // Rolled back: every input starts from the same database.
    } catch (const ApiError&) {
        // A refusal is a correct answer to a bad request.
    }
    return 0;
}
