#pragma once

#include <string>
#include <vector>

#include "auth/caller.hpp"
#include "rest/plan.hpp"
#include "rest/sql.hpp"

namespace corvane::rest {

// The SQL a plan becomes. The table is always named `t`, and only the rows the caller may see
// are ever selected, changed or deleted.

// " WHERE " the caller's rows that pass every filter.
Sql where_clause(const Table& table, const Caller& caller, const std::vector<Filter>& filters);

// " AND " the row's id is one of `ids`.
Sql ids_condition(const std::vector<std::string>& ids);

// The plan's order (then insertion order, so equal rows keep a stable order), limit and offset.
Sql order_and_page(const ReadPlan& plan);

// SELECT of `columns` from the table, with the given conditions and tail.
Sql select_sql(const Table& table, const std::vector<std::string>& columns, const Sql& where,
               const Sql& tail);

// How many of the caller's rows pass the plan's filters.
Sql count_sql(const ReadPlan& plan, const Caller& caller);

}  // namespace corvane::rest
