#pragma once

#include "database/sqlite.hpp"

namespace corvane::database {

// Brings the database to the newest schema; each step runs once, recorded in user_version.
void migrate(Connection& conn);

}  // namespace corvane::database
