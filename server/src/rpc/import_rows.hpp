#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Adds the rows of a spreadsheet to `table` ("clients" or "products") for the caller, owned by
// the caller and their organisation (none when `organisation` is empty). A row whose name (a
// client) or SKU (a product) is already among the rows the caller sees, or earlier in the list,
// is a duplicate: `on_duplicate` "skip" leaves the stored row alone, "update" writes the row's
// columns over it. Runs inside the caller's transaction, so a refused row leaves nothing behind.
// Returns how many rows were added, updated and skipped.
nlohmann::json import_rows(database::Connection& conn, const std::string& user,
                           const std::optional<std::string>& organisation, const std::string& table,
                           const nlohmann::json& rows, const std::string& on_duplicate);

}  // namespace corvane::rpc
