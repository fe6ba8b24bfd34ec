#pragma once

#include <map>
#include <string>

#include "auth/caller.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"

namespace corvane::rest {

// A condition true for the rows of `table` (named `alias` in the query) that the caller may
// read, change or delete.
Sql visible_rows(const Table& table, const Caller& caller, const std::string& alias);

// Refuses values that would give a row to another user, to an organisation the caller is not an
// active member of, or to a document the caller cannot see. `values` holds the columns being
// written; absent ones are not checked. For an update, `changed_rows` is the condition (over
// alias `t`) that selects the rows being changed: a colleague may then write back the owner
// those rows already have.
void check_new_row(database::Connection& conn, const Table& table, const Caller& caller,
                   const std::map<std::string, database::Value>& values,
                   const Sql* changed_rows = nullptr);

// Refusal of a row by the policies, as PostgreSQL words it.
[[noreturn]] void refuse_row(const Table& table, const Caller& caller);

}  // namespace corvane::rest
