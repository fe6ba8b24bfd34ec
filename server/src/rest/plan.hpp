#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "database/sqlite.hpp"
#include "http/api_request.hpp"
#include "rest/schema.hpp"

namespace corvane::rest {

// The plain data a request becomes before any SQL exists: what to select or write, which rows, in
// which order. Everything named in it was checked against the catalogue.

struct Embed;

struct Field {
    std::string alias;               // the member name in the response
    const Column* column = nullptr;  // a column of the table, or
    std::shared_ptr<Embed> embed;    // a related table
};

struct Embed {
    const Table* table = nullptr;
    std::string local_column;    // column of the outer table that joins
    std::string foreign_column;  // column of the embedded table that joins
    bool to_many = false;        // an array of children, else one parent object or null
    std::vector<Field> fields;
};

enum class Operator { Eq, Neq, Gt, Gte, Lt, Lte, In, Is, Like, ILike };

struct Filter {
    const Column* column = nullptr;
    Operator op = Operator::Eq;
    bool negated = false;
    std::vector<database::Value>
        values;  // one value, or the list of `in`; `is` carries its keyword
};

struct Order {
    const Column* column = nullptr;
    bool descending = false;
    std::optional<bool> nulls_first;  // unset: PostgreSQL's default (nulls are the largest)
};

struct ReadPlan {
    const Table* table = nullptr;
    std::vector<Field> fields;
    std::vector<Filter> filters;
    std::vector<Order> order;
    std::optional<long long> limit;
    std::optional<long long> offset;
};

struct InsertOptions {
    std::optional<std::vector<std::string>> columns;  // the `columns` parameter
    bool missing_default = false;                     // Prefer: missing=default
    bool upsert = false;                              // Prefer: resolution=...
    bool ignore_duplicates = false;
    std::vector<std::string> on_conflict{"id"};
};

enum class WriteKind { Insert, Update, Delete };

struct WritePlan {
    WriteKind kind = WriteKind::Insert;
    const Table* table = nullptr;
    nlohmann::json body;          // the rows to insert, or the changes an update makes
    InsertOptions insert;         // how an insert treats columns and conflicts
    std::vector<Filter> filters;  // the rows an update or delete changes
    ReadPlan returning;           // what the answer shows of the written rows, when asked
};

using http::QueryParams;

// The query-string members that are not filters.
bool is_reserved_parameter(const std::string& name);

std::vector<Field> parse_select(const Table& table, const std::string& text);
Filter parse_filter(const Table& table, const std::string& column, const std::string& text);
std::vector<Order> parse_order(const Table& table, const std::string& text);
std::vector<Filter> parse_filters(const Table& table, const QueryParams& params);
ReadPlan parse_read(const Table& table, const QueryParams& params);
WritePlan parse_write(const Table& table, WriteKind kind, const http::ApiRequest& request);

}  // namespace corvane::rest
