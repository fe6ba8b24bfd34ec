// Fuzz target: one REST request as the server sees it after HTTP parsing — a table name, the
// query parameters and a JSON body — planned, turned into SQL and run against a migrated
// database. Input layout: "table\nname=value&name=value\nbody". Anywhere in it,
// "\x01" N OPEN "\x02" MIDDLE "\x02" CLOSE "\x03" stands for OPEN repeated N*N times, MIDDLE, then
// CLOSE as often: short inputs thus reach the deep nesting of JSON bodies and select= values
// that a hostile client can send.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/migrations.hpp"
#include "http/api_error.hpp"
#include "http/responses.hpp"
#include "rest/execute.hpp"
#include "rest/schema.hpp"

namespace {

corvane::database::Database& fuzz_database() {
    static auto* db = [] {
        auto* created = new corvane::database::Database(":memory:");
        auto conn = created->acquire();
        corvane::database::migrate(*conn);
        corvane::rest::load_catalogue(*conn);
        conn->exec(
            "INSERT INTO organisations (id, name) VALUES ('00000000-0000-4000-8000-000000000001', "
            "'O');"
            "INSERT INTO organisation_members (org_id, user_id) VALUES "
            "('00000000-0000-4000-8000-000000000001', '00000000-0000-4000-8000-00000000000a');");
        return created;
    }();
    return *db;
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

std::string expand_repeats(const std::string& input) {
    std::string out;
    std::size_t at = 0;
    while (at < input.size()) {
        auto open = input.find('\x01', at);
        auto first = open == std::string::npos ? open : input.find('\x02', open);
        auto second = first == std::string::npos ? first : input.find('\x02', first + 1);
        auto end = second == std::string::npos ? second : input.find('\x03', second + 1);
        if (end == std::string::npos || first < open + 2) break;
        // Bounded, so that one input cannot outgrow the fuzzer's memory limit.
        constexpr std::size_t kMaxExpansion = 1 << 20;
        auto times = static_cast<std::size_t>(static_cast<unsigned char>(input[open + 1]));
        times *= times;
        std::size_t unit = (first - open - 2) + (end - second - 1);
        if (unit > 0) times = std::min(times, kMaxExpansion / unit);
        if (out.size() > 4 * kMaxExpansion) break;
        out += input.substr(at, open - at);
        out += repeat(input.substr(open + 2, first - open - 2), times);
        out += input.substr(first + 1, second - first - 1);
        out += repeat(input.substr(second + 1, end - second - 1), times);
        at = end + 1;
    }
    return out + input.substr(std::min(at, input.size()));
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
    std::string input = expand_repeats(std::string(reinterpret_cast<const char*>(data), size));
    auto first = input.find('\n');
    auto second = first == std::string::npos ? first : input.find('\n', first + 1);
    if (second == std::string::npos) return 0;
    auto& db = fuzz_database();  // made first: the tables are read from it
    const rest::Table* table = rest::find_table(input.substr(0, first));
    if (!table) return 0;
    auto params = split_query(input.substr(first + 1, second - first - 1));
    Caller caller{std::string("00000000-0000-4000-8000-00000000000a"), std::nullopt};

    auto conn = db.acquire();
    try {
        auto plan = rest::parse_read(*table, params);
        database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
        rest::read_rows(*conn, plan, caller);
        rest::count_rows(*conn, plan, caller);
        auto body = http::parse_body(input.substr(second + 1), errors::invalid_body);
        rest::InsertOptions options;
        if (auto on_conflict = params.find("on_conflict"); on_conflict != params.end()) {
            options.upsert = true;
            options.on_conflict.clear();
            if (!on_conflict->second.empty()) options.on_conflict = {on_conflict->second};
        }
        auto ids = rest::insert_rows(*conn, *table, caller, body, options);
        rest::read_rows(*conn, plan, caller, &ids);
        if (!plan.filters.empty()) {
            rest::update_rows(*conn, *table, caller, plan.filters, body);
            rest::delete_rows(*conn, *table, caller, plan.filters);
        }
        // Rolled back: every input starts from the same database.
    } catch (const ApiError&) {
        // A refusal is a correct answer to a bad request.
    }
    return 0;
}
