#pragma once

#include "store/sqlite.hpp"

namespace corvane::store {

// Brings the database to the newest schema; each step runs once, recorded in user_version.
void migrate(Connection& conn);

}  // namespace corvane::store
