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

std::string insert_row(store::Connection& conn, const char* table, const std::string& user,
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

void insert_items(store::Connection& conn, const std::string& user, const std::string& document_id,
                  const nlohmann::json& items, const std::string& label) {
    if (!items.is_array())
        refuse_argument((label.empty() ? "The" : label + ": its") +
                        std::string(" items are not a list"));
    rest::InsertOptions missing_default;
    missing_default.missing_default = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string item_label =
            (label.empty() ? "item " : label + ", item ") + std::to_string(i + 1);
        auto item = without_columns(items[i], item_label, {"id", "document_id", "created_at"});
        item["document_id"] = document_id;
        insert_row(conn, "document_items", user, item, item_label, missing_default);
    }
}

}  // namespace corvane::rpc
