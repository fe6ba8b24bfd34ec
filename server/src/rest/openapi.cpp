/*
 * Builds the JSON description of the served tables from the catalogue: one definition per table
 * and one property per column, whose type is given both under its PostgreSQL name and as a JSON
 * type. The document is put together afresh on each call, and no state is kept between calls.
 */
#include "rest/openapi.hpp"

#include "rest/schema.hpp"
#include "rest/values.hpp"

namespace corvane::rest {

namespace {

// Types that only reach the break, dates and UUIDs among them, come out as "string", as JSON has
// no type of its own for them.
const char* json_type(ColumnType type) {
    switch (type) {
        case ColumnType::Number:
            return "number";
        case ColumnType::Integer:
            return "integer";
        case ColumnType::Boolean:
            return "boolean";
        case ColumnType::Uuid:
        case ColumnType::Text:
        case ColumnType::Date:
        case ColumnType::Timestamp:
            break;
    }
    return "string";
}

}  // namespace

nlohmann::json openapi_description() {
    nlohmann::json definitions = nlohmann::json::object();
    for (const auto& table : tables()) {
        nlohmann::json properties = nlohmann::json::object();
        for (const auto& column : table.columns) {
            nlohmann::json property = {{"format", postgres_type_name(column.type)},
                                       {"type", json_type(column.type)}};
            if (column.name == "id") property["description"] = "Note:\nThis is a Primary Key.<pk/>";
            // Runs after the primary-key note, so an id column that is also a foreign key keeps
            // only the foreign-key text.
            for (const auto& key : foreign_keys()) {
                if (key.table != table.name || key.column != column.name) continue;
                property["description"] = "Note:\nThis is a Foreign Key to `" + key.target + "." +
                                          key.target_column + "`.<fk table='" + key.target +
                                          "' column='" + key.target_column + "'/>";
            }
            properties[column.name] = std::move(property);
        }
        definitions[table.name] = {{"type", "object"}, {"properties", std::move(properties)}};
    }
    return {{"swagger", "2.0"},
            {"info", {{"title", "Corvane Enterprise local backend"}, {"version", "1"}}},
            {"basePath", "/rest/v1"},
            {"definitions", std::move(definitions)}};
}

}  // namespace corvane::rest
