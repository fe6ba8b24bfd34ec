#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Writes a document and, when `items` is a list, exactly those lines, with the row policies of
// REST writes. A document with an `id` is an update of that document, which must be the caller's
// to change; its lines are replaced. Without an id it is inserted. Runs inside the caller's
// transaction, so a refused row leaves nothing behind. Returns the stored document.
nlohmann::json save_document(database::Connection& conn, const std::string& user,
                             const nlohmann::json& document, const nlohmann::json& items);

}  // namespace corvane::rpc
