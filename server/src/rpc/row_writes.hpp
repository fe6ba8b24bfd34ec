#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "rest/execute.hpp"

namespace corvane::rpc {

// Functions that write several rows check each with the same column, type and ownership rules
// as a REST request.

// Inserts one row into `table` as `user` and returns its id; a refusal names the row by `label`.
std::string insert_row(store::Connection& conn, const char* table, const std::string& user,
                       const nlohmann::json& row, const std::string& label,
                       const rest::InsertOptions& options = {});

// Inserts `items` as the lines of document `document_id`, in their order; a refusal names the
// item, after `label` when there is one.
void insert_items(store::Connection& conn, const std::string& user, const std::string& document_id,
                  const nlohmann::json& items, const std::string& label);

// A copy of the record `row` without the columns the database sets itself.
nlohmann::json without_columns(const nlohmann::json& row, const std::string& label,
                               std::initializer_list<const char*> set_here);

// A refused argument, as PostgreSQL reports an invalid parameter value.
[[noreturn]] void refuse_argument(const std::string& message);

}  // namespace corvane::rpc
