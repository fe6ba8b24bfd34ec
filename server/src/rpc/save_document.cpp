/*
 * Stores a document and its lines in a fixed order: the document row first, since the lines refer
 * to it by id, then the lines, then the issuing of a new receipt. An id in the document selects
 * the update path, its absence the insert path. Both end by reading the row back, so the result
 * includes what the database filled in.
 */
#include "rpc/save_document.hpp"

#include "http/errors.hpp"
#include "rest/execute.hpp"
#include "rest/schema.hpp"
#include "rpc/issue_document.hpp"
#include "rpc/row_writes.hpp"

namespace corvane::rpc {

namespace {

// Far more lines than any one document prints.
constexpr std::size_t kMaxItems = 10000;

std::vector<rest::Filter> where_equals(const rest::Table& table, const char* column,
                                       const std::string& value) {
    return {rest::Filter{table.column(column), rest::Operator::Eq, false, {value}}};
}

}  // namespace

nlohmann::json save_document(database::Connection& conn, const std::string& user,
                             const nlohmann::json& document, const nlohmann::json& items) {
    if (!items.is_null() && items.is_array() && items.size() > kMaxItems) {
        throw errors::too_many("A document may hold at most " + std::to_string(kMaxItems) +
                               " items");
    }
    auto row = without_columns(document, "The document", {"created_at", "updated_at"});
    const auto& documents = *rest::find_table("documents");
    const Caller caller{user, std::nullopt};
    std::string id;
    // An id that is present but null counts as given and is refused, not treated as a new
    // document.
    if (auto given = row.find("id"); given != row.end()) {
        if (!given->is_string()) refuse_argument("The document's id is not text");
        id = given->get<std::string>();
        row.erase("id");
        auto this_document = where_equals(documents, "id", id);
        rest::ReadPlan visible;
        visible.table = &documents;
        visible.filters = this_document;
        // Checked before any write, so the lines of a document the caller cannot see are left
        // alone.
        if (rest::count_rows(conn, visible, caller) == 0) {
            throw errors::no_data_found("There is no document " + id + " that you may change");
        }
        // With only an id sent there is nothing to set, so the update is skipped while the lines
        // may still be replaced.
        if (!row.empty()) rest::update_rows(conn, documents, caller, this_document, row);
        // Null items keep the stored lines; an empty list deletes them and inserts none.
        if (!items.is_null()) {
            const auto& lines = *rest::find_table("document_items");
            rest::delete_rows(conn, lines, caller, where_equals(lines, "document_id", id));
        }
    } else {
        id = insert_row(conn, "documents", user, row, "The document");
    }
    if (!items.is_null()) insert_document_rows(conn, user, "document_items", "item", id, items, "");
    // A receipt records a payment made: it is issued as it is made, once its lines are in.
    if (!document.contains("id") && row.value("type", nlohmann::json()) == "Receipt") {
        issue_as_made(conn, id);
    }

    std::vector<std::string> saved{id};
    rest::ReadPlan stored;
    stored.table = &documents;
    stored.fields = rest::parse_select(documents, "*");
    return nlohmann::json::parse(rest::read_rows(conn, stored, caller, &saved).single());
}

}  // namespace corvane::rpc
