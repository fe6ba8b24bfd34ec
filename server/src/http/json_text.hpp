#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvane {

// Appends `text` as a JSON string literal. Rows are rendered straight into the response text,
// which keeps large reads fast.
void append_json_string(std::string& out, std::string_view text);

// Appends a double the way PostgreSQL's numeric prints it in JSON: integral values without a
// fraction, others in the shortest form that reads back to the same double.
void append_json_number(std::string& out, double value);

// Whether `text` opens arrays and objects more than `limit` deep. The bytes are only counted, not
// parsed, so a deep value is refused before any recursive printer or copy could meet it.
bool json_nesting_exceeds(std::string_view text, std::size_t limit);

// The start of `text` for an error message: a refused value may be megabytes long, and the
// client only needs enough of it to recognise which one it was.
std::string excerpt(std::string_view text);
// The same for a JSON value; arrays and objects are named, never printed.
std::string value_excerpt(const nlohmann::json& value);

}  // namespace corvane
