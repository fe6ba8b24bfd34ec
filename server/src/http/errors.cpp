/*
 * Builds the errors that the rest of the server throws or renders. Each function only fills an
 * ApiError, in the order status, code, message, details, hint, and returns it; throwing is left to
 * the caller. Clients branch on the status and code and may show or match the text, so all three
 * are part of the interface. Codes of five characters such as 23505 are PostgreSQL's SQLSTATEs,
 * those starting with PGRST are PostgREST's, and the worded ones belong to Auth and Storage.
 */
#include "http/errors.hpp"

#include "http/json_text.hpp"

namespace corvane::errors {

ApiError unparsable_query(const std::string& what, const std::string& details) {
    // The quotation marks are part of the message: for `what` "order" the client reads "failed to
    // parse order" with the quotes around it.
    return {400, "PGRST100", "\"failed to parse " + what + "\"", details};
}

ApiError unsupported_filter(const std::string& name) {
    return {400, "PGRST100", "\"" + name + "\" filters are not supported"};
}

ApiError invalid_body(const std::string& message) {
    return {400, "PGRST102", message};
}

// `rows` may be zero as well as two or more; both fail a request for exactly one object, and the
// details tell the client which it was.
ApiError not_single_object(std::size_t rows) {
    return {406, "PGRST116", "Cannot coerce the result to a single JSON object",
            "The result contains " + std::to_string(rows) + " rows"};
}

ApiError no_relationship(const std::string& table, const std::string& embedded) {
    return {400, "PGRST200",
            "Could not find a relationship between '" + table + "' and '" + embedded +
                "' in the schema cache"};
}

ApiError unknown_body_column(const std::string& table, std::string_view column) {
    // The column name comes from the request body, so it goes through excerpt, while the table
    // name is used as it stands.
    return {400, "PGRST204",
            "Could not find the '" + excerpt(column) + "' column of '" + table +
                "' in the schema cache"};
}

ApiError wrong_key_type() {
    return {401, "PGRST301", "No suitable key or wrong key type"};
}

ApiError invalid_jwt_signature() {
    return {401, "PGRST301", "JWSError JWSInvalidSignature"};
}

// Has a code of its own, unlike the other two token errors here, so a client can tell that a
// refresh is worth trying.
ApiError jwt_expired() {
    return {401, "PGRST303", "JWT expired"};
}

ApiError answer_too_large(std::size_t max_bytes) {
    // The shift divides by 1,048,576 and rounds down: 67,108,864 bytes read as 64 MiB, and a limit
    // below one MiB would read as 0.
    return {500, "54000", "The answer would exceed the largest one this server gives",
            "At most " + std::to_string(max_bytes >> 20) + " MiB of JSON",
            "Read fewer rows at a time, or embed less"};
}

ApiError too_many(const std::string& message) {
    // Shares its code with answer_too_large but answers 400, so the two are told apart by status.
    return {400, "54000", message};
}

ApiError missing_where(const std::string& statement) {
    return {400, "21000", statement + " requires a WHERE clause"};
}

ApiError not_null_violation(const std::string& table, const std::string& column) {
    return {400, "23502",
            "null value in column \"" + column + "\" of relation \"" + table +
                "\" violates not-null constraint"};
}

ApiError unique_violation(const std::string& constraint) {
    // A duplicate or a broken foreign key is a conflict with other rows and answers 409; the null
    // and check violations concern the row alone and answer 400.
    return {409, "23505", "duplicate key value violates unique constraint \"" + constraint + "\""};
}

ApiError foreign_key_violation(const std::string& table) {
    return {409, "23503",
            "insert or update on table \"" + table + "\" violates foreign key constraint"};
}

ApiError check_violation(const std::string& message) {
    return {400, "23514", message};
}

ApiError no_conflict_constraint() {
    return {400, "42P10",
            "there is no unique or exclusion constraint matching the ON CONFLICT specification"};
}

ApiError undefined_table(const std::string& name) {
    return {404, "42P01", "relation \"public." + name + "\" does not exist"};
}

ApiError undefined_column(const std::string& table, const std::string& column) {
    return {400, "42703", "column " + table + "." + column + " does not exist"};
}

ApiError undefined_function(std::string_view name, std::string_view parameters) {
    // The empty braces hold the place of the details, so that the last text lands in the hint.
    return {404,
            "42883",
            "function public." + excerpt(name) + "(" + excerpt(parameters) + ") does not exist",
            {},
            "No function matches the given name and argument types."};
}

ApiError row_security(const std::string& table, bool signed_in) {
    // The same refusal answers 401 to a caller who has not signed in, since signing in might help,
    // and 403 to one who has.
    return {signed_in ? 403 : 401, "42501",
            "new row violates row-level security policy for table \"" + table + "\""};
}

ApiError sign_in_first() {
    return {401, "42501", "permission denied: sign in first"};
}

ApiError invalid_text_representation(const std::string& type, const std::string& shown) {
    // `shown` is inserted without quotes, so a caller that shows the value itself must add them;
    // integer_out_of_range below adds its own.
    return {400, "22P02", "invalid input syntax for type " + type + ": " + shown};
}

ApiError invalid_datetime_format(const std::string& type, const std::string& shown) {
    return {400, "22007", "invalid input syntax for type " + type + ": " + shown};
}

ApiError integer_out_of_range(std::string_view text) {
    return {400, "22003", "value \"" + excerpt(text) + "\" is out of range for type integer"};
}

ApiError untranslatable_character() {
    return {400, "22P05", "unsupported Unicode escape sequence",
            "\\u0000 cannot be converted to text."};
}

ApiError invalid_parameter(const std::string& message) {
    return {400, "22023", message};
}

ApiError raised(const std::string& message) {
    // P0001 is the code PostgreSQL gives a RAISE EXCEPTION that names none, so `message` reaches
    // the client unchanged.
    return {400, "P0001", message};
}

ApiError no_data_found(const std::string& message) {
    return {400, "P0002", message};
}

ApiError internal(const std::string& what) {
    // `what` becomes part of the message the client receives, so it must be fit to be shown there.
    return {500, "XX000", "internal error: " + what};
}

ApiError labelled(const std::string& label, const ApiError& error) {
    // Status, code, details and hint are carried over, so a client that branches on the code sees
    // no difference. Labels stack when applied twice, the outer one first.
    return {error.status, error.code, label + ": " + error.what(), error.details, error.hint};
}

ApiError bad_json(const std::string& message) {
    return {400, "bad_json", message};
}

ApiError validation_failed(const std::string& message) {
    return {400, "validation_failed", message};
}

ApiError weak_password(std::size_t minimum_length) {
    return {422, "weak_password",
            "Password should be at least " + std::to_string(minimum_length) + " characters."};
}

ApiError session_not_found() {
    return {403, "session_not_found", "Session from session_id claim in JWT does not exist"};
}

ApiError no_api_key() {
    return {401, "no_api_key", "No API key found in request",
            "No `apikey` request header or url param was found."};
}

ApiError invalid_api_key() {
    return {401, "invalid_api_key", "Invalid API key",
            "Double check your Supabase `anon` or `service_role` API key."};
}

ApiError no_authorization() {
    return {401, "no_authorization", "This endpoint requires a valid Bearer token"};
}

ApiError bad_jwt() {
    return {403, "bad_jwt", "invalid JWT: unable to parse or verify signature"};
}

ApiError expired_jwt() {
    // Keeps the code of bad_jwt, so only the longer message tells an expired token from a broken
    // one.
    return {403, "bad_jwt",
            "invalid JWT: unable to parse or verify signature, token has invalid claims: token is "
            "expired"};
}

ApiError user_not_found() {
    return {403, "user_not_found", "User from sub claim in JWT does not exist"};
}

ApiError over_request_rate_limit(const std::string& message) {
    return {429, "over_request_rate_limit", message};
}

ApiError invalid_credentials() {
    return {400, "invalid_credentials", "Invalid login credentials"};
}

ApiError refresh_token_not_found() {
    return {400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found"};
}

ApiError refresh_token_already_used() {
    return {400, "refresh_token_already_used", "Invalid Refresh Token: Already Used"};
}

ApiError phone_provider_disabled() {
    return {400, "phone_provider_disabled", "Phone signups are disabled"};
}

ApiError user_already_exists() {
    return {422, "user_already_exists", "User already registered"};
}

ApiError email_exists() {
    // Same status as user_already_exists but another code; the two are not interchangeable for a
    // client that branches on it.
    return {422, "email_exists", "A user with this email address has already been registered"};
}

ApiError bucket_not_found() {
    return {404, "Bucket not found", "Bucket not found"};
}

ApiError storage_row_security() {
    // Unlike row_security, this one names no table and does not depend on whether the caller
    // signed in.
    return {403, "Unauthorized", "new row violates row-level security policy"};
}

ApiError invalid_key(const std::string& path) {
    return {400, "InvalidKey", "Invalid key: " + path};
}

ApiError payload_too_large() {
    return {413, "Payload too large", "The object exceeded the maximum allowed size"};
}

ApiError invalid_mime_type(const std::string& type) {
    return {415, "invalid_mime_type", "mime type " + type + " is not supported"};
}

ApiError duplicate_object() {
    return {409, "Duplicate", "The resource already exists"};
}

ApiError upload_without_file() {
    return {400, "InvalidRequest", "The upload holds no file"};
}

ApiError object_not_found() {
    return {404, "not_found", "Object not found"};
}

}  // namespace corvane::errors
