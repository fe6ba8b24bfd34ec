/*
 * Turns JSON records into inserts made under the calling user's name. A list of rows goes through
 * one by one: each is copied without the columns it may not set, tied to its document, then
 * inserted. No transaction is opened here, so undoing earlier rows after a refusal is left to
 * whoever calls.
 */
#include "rpc/row_writes.hpp"

#include "http/errors.hpp"
#include "rest/schema.hpp"

namespace corvane::rpc {

void refuse_argument(const std::string& message) {
    throw errors::invalid_parameter(message);
}

nlohmann::json without_columns(const nlohmann::json& row, const std::string& label,
                               std::initializer_list<const char*> set_here) {
    if (!row.is_object()) refuse_argument(label + " is not a record");
    nlohmann::json copy = row;
    for (const char* column : set_here) copy.erase(column);
    return copy;
}

std::string insert_row(database::Connection& conn, const char* table, const std::string& user,
                       const nlohmann::json& row, const std::string& label,
                       const rest::InsertOptions& options) {
    try {
        return rest::insert_rows(conn, *rest::find_table(table), Caller{user, std::nullopt}, row,
                                 options)
            .at(0);
    } catch (const ApiError& error) {
        throw errors::labelled(label, error);
    }
}

void insert_document_rows(database::Connection& conn, const std::string& user, const char* table,
                          const char* noun, const std::string& document_id,
                          const nlohmann::json& rows, const std::string& label) {
    if (!rows.is_array())
        refuse_argument((label.empty() ? "The" : label + ": its") + std::string(" ") + noun +
                        "s are not a list");
    rest::InsertOptions missing_default;
    missing_default.missing_default = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With the noun "item" the second row is called "item 2", or "Backup, item 2" when the
        // label is "Backup".
        std::string row_label =
            (label.empty() ? std::string(noun) : label + ", " + noun) + " " + std::to_string(i + 1);
        auto row = without_columns(rows[i], row_label, {"id", "document_id", "created_at"});
        // Set after the row's own value was dropped, so a row cannot attach itself to another
        // document.
        row["document_id"] = document_id;
        insert_row(conn, table, user, row, row_label, missing_default);
    }
}

}  // namespace corvane::rpc
