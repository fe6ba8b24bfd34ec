#pragma once

#include <nlohmann/json.hpp>

namespace corvane::rest {

// The tables this interface serves, described as PostgREST describes them at its root: an
// OpenAPI 2.0 document whose definitions give each column's PostgreSQL type as its format and
// mark foreign keys in the column's description. It is how a client (and the hosted schema's
// tests) learns what the server knows without reading its source.
nlohmann::json openapi_description();

}  // namespace corvane::rest
