#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Issues a draft the caller may change: it takes the next issued number of its owner's scope
// and type, with `prefix` or else the type's own, and the status "issued". From then on the
// database refuses changes to its contents. An issued document is returned as it is. Runs
// inside the caller's transaction; returns the stored document.
nlohmann::json issue_document(database::Connection& conn, const std::string& user,
                              const std::string& id, const std::string& prefix);

// Marks a document issued as it is, number and all: receipts are issued when they are made.
void issue_as_made(database::Connection& conn, const std::string& id);

}  // namespace corvane::rpc
