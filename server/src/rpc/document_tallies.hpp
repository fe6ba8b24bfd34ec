#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// The documents the caller may read, counted by type, status, month of their date ("YYYY-MM",
// null without a date) and currency code, each count with the newest creation time among them and
// the sum of their totals.
nlohmann::json document_tallies(database::Connection& conn, const std::string& user);

}  // namespace corvane::rpc
