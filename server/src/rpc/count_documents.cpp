/*
 * Counts the documents a caller may read, by type, in one grouped query. visible_rows supplies the
 * row condition together with its bind values, so the text and binds must be passed on from the
 * same Sql.
 */
#include "rpc/count_documents.hpp"

#include "rest/policy.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"

namespace corvane::rpc {

nlohmann::json count_documents(database::Connection& conn, const std::string& user) {
    const auto& documents = *rest::find_table("documents");
    rest::Sql query{"SELECT t.type, count(*) FROM documents AS t WHERE ", {}};
    query += rest::visible_rows(documents, Caller{user, std::nullopt}, "t");
    query += rest::Sql{" GROUP BY t.type", {}};
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    nlohmann::json counts = nlohmann::json::object();
    while (stmt.step()) counts[std::string(stmt.text(0))] = stmt.integer(1);
    stmt.reset();
    return counts;
}

}  // namespace corvane::rpc
