/*
 * Adds a list of rows to one table, matching each against what the caller already has by a single
 * key column. The arguments are checked first, then one read builds a map from key to row id. The
 * rows are then taken in order: the map decides whether a row is inserted, skipped or updated.
 * Each insert with a key adds to the map, so later rows of the same list are matched against
 * earlier ones too.
 */
#include "rpc/import_rows.hpp"

#include <map>

#include "http/errors.hpp"
#include "rest/execute.hpp"
#include "rest/schema.hpp"
#include "rpc/row_writes.hpp"

namespace corvane::rpc {

namespace {

// Far beyond any one business's list of clients or products, yet small enough for one
// transaction.
constexpr std::size_t kMaxRows = 20000;

// The column that tells a duplicate, per table that takes imports.
const char* duplicate_key(const std::string& table) {
    // The returned name goes into the select list and is used to look the key up in each row, so
    // it is a column name from this fixed choice and not text from the request.
    if (table == "clients") return "name";
    if (table == "products") return "sku";
    refuse_argument("Rows can be imported only into clients or products, not \"" + table + "\"");
}

// The ids of the rows the caller sees, by their key, the oldest first for a key used twice.
std::map<std::string, std::string> stored_keys(database::Connection& conn, const rest::Table& table,
                                               const std::string& user, const char* key) {
    rest::ReadPlan plan;
    plan.table = &table;
    plan.fields = rest::parse_select(table, std::string("id,") + key);
    plan.order = rest::parse_order(table, "created_at,id");
    auto rows = nlohmann::json::parse(read_rows(conn, plan, Caller{user, std::nullopt}).text());
    std::map<std::string, std::string> ids;
    for (const auto& row : rows) {
        // Rows without a usable key stay out of the map, so two clients with an empty name are not
        // taken for duplicates of each other.
        if (row[key].is_string() && row[key] != "")
            ids.try_emplace(row[key].get<std::string>(), row["id"]);
    }
    return ids;
}

}  // namespace

nlohmann::json import_rows(database::Connection& conn, const std::string& user,
                           const std::optional<std::string>& organisation, const std::string& table,
                           const nlohmann::json& rows, const std::string& on_duplicate) {
    const char* key = duplicate_key(table);
    if (on_duplicate != "skip" && on_duplicate != "update") {
        refuse_argument("A duplicate is either skipped or updated, not \"" + on_duplicate + "\"");
    }
    if (!rows.is_array()) refuse_argument("The rows are not a list");
    if (rows.size() > kMaxRows) {
        throw errors::too_many("An import may hold at most " + std::to_string(kMaxRows) + " rows");
    }
    // The pointer is dereferenced unchecked because duplicate_key has already refused every name
    // but the two tables.
    const auto& target = *rest::find_table(table);
    auto ids = stored_keys(conn, target, user, key);
    const Caller caller{user, std::nullopt};
    std::size_t added = 0, updated = 0, skipped = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Counted from 1 as a reader of the list would: index 0 is "row 1".
        std::string label = "row " + std::to_string(i + 1);
        // The id, the owner and the times are not the list's to set; the insert below fills in the
        // owner from the arguments.
        auto row = without_columns(
            rows[i], label, {"id", "user_id", "organisation_id", "created_at", "updated_at"});
        auto given = row.find(key);
        // A key that is missing, null or not a string becomes empty, and an empty key matches
        // nothing, so such a row is inserted.
        std::string key_value =
            given != row.end() && given->is_string() ? given->get<std::string>() : "";
        auto stored = key_value.empty() ? ids.end() : ids.find(key_value);
        if (stored == ids.end()) {
            row["user_id"] = user;
            row["organisation_id"] =
                organisation ? nlohmann::json(*organisation) : nlohmann::json();
            auto id = insert_row(conn, table.c_str(), user, row, label);
            // Makes a repeat within the list a duplicate: if "Acme" is new and comes twice under
            // "skip", the first is added and the second skipped, giving added 1 and skipped 1.
            if (!key_value.empty()) ids.emplace(key_value, id);
            ++added;
        } else if (on_duplicate == "skip") {
            ++skipped;
        } else {
            // The filter picks the matched row by its id, and a refusal is thrown again with the
            // row's label, so that the message tells which row of the list caused it.
            try {
                rest::update_rows(
                    conn, target, caller,
                    {rest::Filter{
                        target.column("id"), rest::Operator::Eq, false, {stored->second}}},
                    row);
            } catch (const ApiError& error) {
                throw errors::labelled(label, error);
            }
            ++updated;
        }
    }
    return {{"added", added}, {"updated", updated}, {"skipped", skipped}};
}

}  // namespace corvane::rpc
