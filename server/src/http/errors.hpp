#pragma once

#include <string>
#include <string_view>

#include "http/api_error.hpp"

// Every error this server answers, each made by a constructor named for what went wrong, with the
// status, code and wording of the service whose client reads it. Routes render them in their
// service's shape (responses.hpp).
namespace corvane::errors {

// REST and functions: PostgREST's own codes.
ApiError unparsable_query(const std::string& what, const std::string& details = {});
ApiError unsupported_filter(const std::string& name);
ApiError invalid_body(const std::string& message = "Empty or invalid json");
ApiError not_single_object(std::size_t rows);
ApiError no_relationship(const std::string& table, const std::string& embedded);
ApiError unknown_body_column(const std::string& table, std::string_view column);
ApiError wrong_key_type();
ApiError invalid_jwt_signature();
ApiError jwt_expired();

// REST and functions: PostgreSQL's codes, raised by the statements they stand for.
ApiError answer_too_large(std::size_t max_bytes);
ApiError too_many(const std::string& message);
ApiError missing_where(const std::string& statement);
ApiError not_null_violation(const std::string& table, const std::string& column);
ApiError unique_violation(const std::string& constraint);
ApiError foreign_key_violation(const std::string& table);
ApiError check_violation(const std::string& message);
ApiError no_conflict_constraint();
ApiError undefined_table(const std::string& name);
ApiError undefined_column(const std::string& table, const std::string& column);
ApiError undefined_function(std::string_view name, std::string_view parameters);
ApiError row_security(const std::string& table, bool signed_in);
ApiError sign_in_first();
// `shown` is what the message shows of the refused value, quoted or described.
ApiError invalid_text_representation(const std::string& type, const std::string& shown);
ApiError invalid_datetime_format(const std::string& type, const std::string& shown);
ApiError integer_out_of_range(std::string_view text);
ApiError untranslatable_character();
ApiError invalid_parameter(const std::string& message);
ApiError raised(const std::string& message);
ApiError no_data_found(const std::string& message);
ApiError internal(const std::string& what);
// The same error, its message led by what was being written when it happened.
ApiError labelled(const std::string& label, const ApiError& error);

// Auth: GoTrue's codes.
ApiError bad_json(const std::string& message = "Could not parse request body as JSON");
ApiError validation_failed(const std::string& message);
ApiError weak_password(std::size_t minimum_length);
ApiError session_not_found();
ApiError no_api_key();
ApiError invalid_api_key();
ApiError no_authorization();
ApiError bad_jwt();
ApiError expired_jwt();
ApiError user_not_found();
ApiError over_request_rate_limit(const std::string& message = "Request rate limit reached");
ApiError invalid_credentials();
ApiError refresh_token_not_found();
ApiError refresh_token_already_used();
ApiError phone_provider_disabled();
ApiError user_already_exists();
ApiError email_exists();

// Storage's codes.
ApiError bucket_not_found();
ApiError storage_row_security();
ApiError invalid_key(const std::string& path);
ApiError payload_too_large();
ApiError invalid_mime_type(const std::string& type);
ApiError duplicate_object();
ApiError upload_without_file();
ApiError object_not_found();

}  // namespace corvane::errors
