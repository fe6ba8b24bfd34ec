#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "database/sqlite.hpp"
#include "rest/schema.hpp"

namespace corvane::rest {

// Converting between the client's values and stored ones, typed by column the way PostgreSQL
// would type them: a value that PostgreSQL would refuse is refused with its error code.

// The name PostgreSQL gives the type, as its errors and descriptions say it.
const char* postgres_type_name(ColumnType type);

// A value written in a query string (filters).
database::Value literal_value(const Column& column, std::string_view text);

// A value from a JSON request body.
database::Value json_value(const Column& column, const nlohmann::json& value);

// Appends a stored value as JSON, typed by its column.
void append_value_json(std::string& out, ColumnType type, const database::Statement& row,
                       int index);

// Canonical forms; empty when the text is not one.
std::string canonical_uuid(std::string_view text);
std::string canonical_date(std::string_view text);
std::string canonical_timestamp(std::string_view text);

}  // namespace corvane::rest
