#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "rest/execute.hpp"

namespace corvane::rpc {

// Functions that write several rows check each with the same column, type and ownership rules
// as a REST request.

// Inserts one row into `table` as `user` and returns its id; a refusal names the row by `label`.
std::string insert_row(database::Connection& conn, const char* table, const std::string& user,
                       const nlohmann::json& row, const std::string& label,
                       const rest::InsertOptions& options = {});

// Inserts `rows` into `table` (document_items, payments) as rows of document `document_id`, in
// their order; a refusal names the row as `noun` and its place, after `label` when there is one.
void insert_document_rows(database::Connection& conn, const std::string& user, const char* table,
                          const char* noun, const std::string& document_id,
                          const nlohmann::json& rows, const std::string& label);

// A copy of the record `row` without the columns the database sets itself.
nlohmann::json without_columns(const nlohmann::json& row, const std::string& label,
                               std::initializer_list<const char*> set_here);

// A refused argument, as PostgreSQL reports an invalid parameter value.
[[noreturn]] void refuse_argument(const std::string& message);

}  // namespace corvane::rpc
