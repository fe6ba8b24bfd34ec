#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "auth/caller.hpp"
#include "database/sqlite.hpp"

namespace corvane::rpc {

// Calls one of the database functions by name with named arguments and returns its result as
// JSON. Unknown functions, or arguments they do not take, are refused as PostgREST refuses them.
nlohmann::json call_function(database::Connection& conn, const Caller& caller,
                             const std::string& name, const nlohmann::json& arguments);

// The next number of a new document of `doc_type`, drawn from the caller's organisation's
// sequence, or else the caller's own, within the caller's transaction.
std::string draw_document_number(database::Connection& conn, const std::string& user,
                                 const std::string& doc_type, const nlohmann::json& prefix);

// Counts one up in a named sequence of document numbers and returns the new value; a sequence
// not used before starts at 1.
long long next_sequence(database::Connection& conn, const std::string& scope,
                        const std::string& doc_type);

// The text of a document number: the prefix, a hyphen and at least four digits. Without a
// prefix the document type's own is used.
std::string format_document_number(const std::string& doc_type, const std::string& prefix,
                                   long long sequence);

}  // namespace corvane::rpc
