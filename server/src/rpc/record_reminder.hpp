#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Records in an invoice's history that the caller sent its client a payment reminder at
// `stage` (before_due, after_1, after_7 or after_30 days) by `channel` (whatsapp or email).
// The invoice must be one the caller may read. Runs inside the caller's transaction; returns
// the recorded event.
nlohmann::json record_reminder(database::Connection& conn, const std::string& user,
                               const std::string& document_id, const std::string& stage,
                               const std::string& channel);

}  // namespace corvane::rpc
