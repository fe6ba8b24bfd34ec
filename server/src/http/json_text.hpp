#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Appends `text` as a JSON string literal. Rows are rendered straight into the response text,
// which keeps large reads fast.
void append_json_string(std::string& out, std::string_view text);

// Appends a double the way PostgreSQL's numeric prints it in JSON: integral values without a
// fraction, others in the shortest form that reads back to the same double.
void append_json_number(std::string& out, double value);

}  // namespace corvane
