#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// How many documents of each type the caller may read, as one object ({"Invoice": 12, ...});
// a type the caller has none of is left out.
nlohmann::json count_documents(database::Connection& conn, const std::string& user);

}  // namespace corvane::rpc
