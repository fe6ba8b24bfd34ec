/*
 * Builds one grouped query over the documents a caller may read and turns each result row into a
 * JSON object, with the visibility condition and its binds coming from visible_rows.
 */
#include "rpc/document_tallies.hpp"

#include "rest/policy.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"

namespace corvane::rpc {

nlohmann::json document_tallies(database::Connection& conn, const std::string& user) {
    rest::Sql query{
        "SELECT t.type, t.status, substr(t.date, 1, 7), t.currency_code, count(*), "
        "max(t.created_at), total(t.total) FROM documents AS t WHERE ",
        {}};
    query += rest::visible_rows(*rest::find_table("documents"), Caller{user, std::nullopt}, "t");
    // The numbers are positions in the SELECT list, so type, status, month and currency code must
    // stay its first four columns; reordering them changes the grouping and the indexes read
    // below.
    query += rest::Sql{" GROUP BY 1, 2, 3, 4", {}};
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    // Keeps SQL NULL as JSON null, so a missing status or date stays distinct from an empty
    // string.
    auto text_or_null = [&](int column) {
        return stmt.is_null(column) ? nlohmann::json()
                                    : nlohmann::json(std::string(stmt.text(column)));
    };
    nlohmann::json tallies = nlohmann::json::array();
    while (stmt.step()) {
        tallies.push_back({{"type", text_or_null(0)},
                           {"status", text_or_null(1)},
                           {"month", text_or_null(2)},
                           {"currency_code", text_or_null(3)},
                           {"documents", stmt.integer(4)},
                           {"newest", text_or_null(5)},
                           {"total", stmt.real(6)}});
    }
    stmt.reset();
    return tallies;
}

}  // namespace corvane::rpc
