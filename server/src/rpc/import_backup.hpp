#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Writes a backup's settings, clients and documents with their items into the caller's account,
// owned by the caller and their organisation (none when `organisation` is empty), whatever the
// file says. Rows get new ids; documents that named a client of the file name its new row. Runs
// inside the caller's transaction, so a refused row leaves nothing behind. Returns the counts.
nlohmann::json import_backup(database::Connection& conn, const std::string& user,
                             const std::optional<std::string>& organisation,
                             const nlohmann::json& backup);

}  // namespace corvane::rpc
