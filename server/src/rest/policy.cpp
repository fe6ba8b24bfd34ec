/*
 * Expresses the row rules as SQL conditions and checks new values against them. visible_rows gives
 * the condition for existing rows by the table's access kind, and check_new_row tests values
 * before they are written. Both use owned_by_caller, so a document counts as the caller's in the
 * same way on either path. User ids go into the binds, never into the SQL text.
 */
#include "rest/policy.hpp"

#include "http/errors.hpp"

namespace corvane::rest {

namespace {

constexpr const char* kActiveOrganisations =
    "(SELECT org_id FROM organisation_members WHERE user_id = ? AND status = 'active')";

Sql owned_by_caller(const std::string& alias, const std::string& user) {
    // Two placeholders need two binds: the second is the one inside kActiveOrganisations. The
    // outer parentheses hold the OR together when the result is joined with AND.
    return Sql{"(" + alias + ".user_id = ? OR " + alias + ".organisation_id IN " +
                   kActiveOrganisations + ")",
               {user, user}};
}

const std::string* text_of(const std::map<std::string, database::Value>& values, const char* key) {
    // Null stands both for an absent key and for a value that is not text, so check_new_row asks
    // contains first where the two differ.
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<std::string>(&it->second);
}

bool exists(database::Connection& conn, const Sql& query) {
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    bool found = stmt.step();
    stmt.reset();
    return found;
}

}  // namespace

Sql visible_rows(const Table& table, const Caller& caller, const std::string& alias) {
    // 0 is false for each row yet still a complete condition, so more can be appended with AND.
    if (!caller.user_id) return Sql{"0", {}};
    const std::string& user = *caller.user_id;
    switch (table.access) {
        case Access::Owned:
        case Access::OwnedHistory:
            return owned_by_caller(alias, user);
        case Access::FollowsDocument: {
            Sql sql{alias + ".document_id IN (SELECT d.id FROM documents AS d WHERE ", {}};
            sql += owned_by_caller("d", user);
            sql += ")";
            return sql;
        }
        case Access::MemberOrganisation:
            return Sql{alias + ".id IN " + kActiveOrganisations, {user}};
        case Access::OwnMembership:
            return Sql{alias + ".user_id = ?", {user}};
    }
    return Sql{"0", {}};
}

void refuse_row(const Table& table, const Caller& caller) {
    throw errors::row_security(table.name, caller.signed_in());
}

void check_new_row(database::Connection& conn, const Table& table, const Caller& caller,
                   const std::map<std::string, database::Value>& values, const Sql* changed_rows) {
    if (!caller.user_id || !table.writable()) refuse_row(table, caller);
    const std::string& user = *caller.user_id;
    if (table.access == Access::FollowsDocument) {
        if (!values.contains("document_id")) return;
        const auto* document = text_of(values, "document_id");
        if (!document) refuse_row(table, caller);
        Sql query{"SELECT 1 FROM documents AS d WHERE d.id = ? AND ", {*document}};
        query += owned_by_caller("d", user);
        if (!exists(conn, query)) refuse_row(table, caller);
        return;
    }
    if (values.contains("user_id")) {
        const auto* owner = text_of(values, "user_id");
        if (!owner) refuse_row(table, caller);
        if (*owner != user) {
            if (!changed_rows) refuse_row(table, caller);
            // Looks for a changed row that does not already have the written owner. Writing owner
            // A over rows of A finds none and passes; one row of C among them is found and
            // refused. IS NOT also catches rows whose owner is null, which <> would skip.
            Sql other_owner{"SELECT 1 FROM " + identifier(table.name) + " AS t WHERE ", {}};
            other_owner += *changed_rows;
            other_owner += Sql{" AND t.user_id IS NOT ? LIMIT 1", {*owner}};
            if (exists(conn, other_owner)) refuse_row(table, caller);
        }
    }
    if (const auto* organisation = text_of(values, "organisation_id")) {
        Sql query{std::string("SELECT 1 WHERE ? IN ") + kActiveOrganisations,
                  {*organisation, user}};
        if (!exists(conn, query)) refuse_row(table, caller);
    }
}

}  // namespace corvane::rest
