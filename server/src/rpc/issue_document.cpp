/*
 * Moves documents into the issued state in two ways. issue_document finds the document among those
 * the caller may see, draws a number and stamps the row if it is still a draft, then reads the row
 * back. issue_as_made sets the time of issue and leaves number and status alone. Both leave the
 * time of an already issued document as it was.
 */
#include "rpc/issue_document.hpp"

#include "http/errors.hpp"
#include "rest/execute.hpp"
#include "rest/policy.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"
#include "rpc/functions.hpp"

namespace corvane::rpc {

nlohmann::json issue_document(database::Connection& conn, const std::string& user,
                              const std::string& id, const std::string& prefix) {
    const auto& documents = *rest::find_table("documents");
    const Caller caller{user, std::nullopt};
    // Issued numbers count in a scope of their own, apart from the numbers drafts are given when
    // they are made, so that only issuing uses one up.
    rest::Sql find{
        "SELECT t.type, 'issued:' || coalesce('org:' || t.organisation_id, 'user:' || t.user_id), "
        "t.issued_at IS NOT NULL FROM documents AS t WHERE t.id = ? AND ",
        {id}};
    // The text so far ends in AND, so the visibility condition has to be joined on before the
    // statement is prepared.
    find += rest::visible_rows(documents, caller, "t");
    auto& stmt = conn.prepare(find.text);
    stmt.bind_all(find.binds);
    // A missing document and one the caller may not see both give no row, and so the same error.
    if (!stmt.step()) {
        stmt.reset();
        throw errors::no_data_found("There is no document " + id + " that you may change");
    }
    std::string type(stmt.text(0));
    // For example "issued:org:7" for a document of organisation 7. Without an organisation the
    // first operand is NULL, and coalesce falls back to "issued:user:" and the owner's id.
    std::string scope(stmt.text(1));
    bool issued = stmt.integer(2) != 0;
    stmt.reset();

    // The number is drawn inside this branch, so repeating the call on an issued document uses
    // none up.
    if (!issued) {
        auto number = format_document_number(type, prefix, next_sequence(conn, scope, type));
        auto& issue = conn.prepare(std::string("UPDATE documents SET issued_at = ") +
                                   rest::kNowSql + ", updated_at = " + rest::kNowSql +
                                   ", status = 'issued', document_number = ? WHERE id = ?");
        issue.bind(1, number);
        issue.bind(2, id);
        issue.step();
        issue.reset();
    }
    std::vector<std::string> stored{id};
    rest::ReadPlan plan;
    plan.table = &documents;
    plan.fields = rest::parse_select(documents, "*");
    // Read after the update, so a fresh issue comes back with its new number and status.
    return nlohmann::json::parse(rest::read_rows(conn, plan, caller, &stored).single());
}

// It takes no user, so the right to the document must be settled before the call. The issued_at
// condition keeps the first time of issue when called twice.
void issue_as_made(database::Connection& conn, const std::string& id) {
    auto& issue = conn.prepare(std::string("UPDATE documents SET issued_at = ") + rest::kNowSql +
                               " WHERE id = ? AND issued_at IS NULL");
    issue.bind(1, id);
    issue.step();
    issue.reset();
}

}  // namespace corvane::rpc
