#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "auth/caller.hpp"
#include "rest/json_rows.hpp"
#include "rest/plan.hpp"

namespace corvane::rest {

// Running plans against the database and rendering their rows as JSON text.

// The rows a read plan selects. With `only_ids`, just those rows (used to answer a write with
// the rows it touched), in the order of the table.
Rows read_rows(database::Connection& conn, const ReadPlan& plan, const Caller& caller,
               const std::vector<std::string>* only_ids = nullptr);

// How many rows the plan's filters select, regardless of limit and offset.
long long count_rows(database::Connection& conn, const ReadPlan& plan, const Caller& caller);

// Each returns the ids of the rows written, in the order written.
std::vector<std::string> insert_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const nlohmann::json& body,
                                     const InsertOptions& options);
std::vector<std::string> update_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const std::vector<Filter>& filters,
                                     const nlohmann::json& body);
std::vector<std::string> delete_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const std::vector<Filter>& filters);

// Turns a failed SQLite constraint into PostgreSQL's error for it.
[[noreturn]] void raise_constraint(const Table& table, const database::DatabaseError& error);

}  // namespace corvane::rest
