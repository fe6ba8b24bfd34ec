/*
 * Assembles SQL text from plans, with the filter values kept beside it as binds. where_clause
 * starts from the rows the caller may see and adds the filters; select_sql puts such a clause and
 * a tail, as order_and_page builds it, after the column list. The pieces share the table alias t,
 * and binds must be joined in the order of the text, since placeholders are matched by position.
 */
#include "rest/query_sql.hpp"

#include <nlohmann/json.hpp>

#include "rest/policy.hpp"

namespace corvane::rest {

namespace {

const char* comparison(Operator op) {
    switch (op) {
        case Operator::Neq:
            return " <> ?";
        case Operator::Gt:
            return " > ?";
        case Operator::Gte:
            return " >= ?";
        case Operator::Lt:
            return " < ?";
        case Operator::Lte:
            return " <= ?";
        case Operator::Like:
            return " GLOB ?";
        case Operator::ILike:
            return " LIKE ?";
        default:
            return " = ?";
    }
}

Sql filter_sql(const Filter& filter, const std::string& alias) {
    const std::string column = alias + "." + identifier(filter.column->name);
    Sql sql;
    switch (filter.op) {
        case Operator::In: {
            if (filter.values.empty()) {
                // A list of no values matches no row; 0 says so, and becomes true under the NOT
                // below.
                sql = {"0", {}};
                break;
            }
            sql.text = column + " IN (";
            for (std::size_t i = 0; i < filter.values.size(); ++i) sql.text += i ? ",?" : "?";
            sql.text += ")";
            sql.binds = filter.values;
            break;
        }
        case Operator::Is: {
            const auto& keyword = std::get<std::string>(filter.values.front());
            if (keyword == "true") {
                sql.text = column + " IS 1";
            } else if (keyword == "false") {
                sql.text = column + " IS 0";
            } else {
                sql.text = column + " IS NULL";
            }
            break;
        }
        default:
            sql = {column + comparison(filter.op), filter.values};
    }
    // NOT of NULL is NULL, so not.eq.5 leaves out rows whose column is null, while not.is.true
    // keeps them, as IS yields 0 there.
    if (filter.negated) sql.text = "NOT (" + sql.text + ")";
    return sql;
}

std::string order_sql(const std::vector<Order>& order) {
    std::string sql = " ORDER BY ";
    for (const auto& entry : order) {
        sql += "t." + identifier(entry.column->name);
        // Names sort the way people read them, not by character code.
        if (entry.column->type == ColumnType::Text) sql += " COLLATE NOCASE";
        sql += entry.descending ? " DESC" : " ASC";
        // When unset, nulls come last ascending and first descending; this is spelled out because
        // SQLite by itself takes nulls as the smallest.
        bool nulls_first = entry.nulls_first.value_or(entry.descending);
        sql += nulls_first ? " NULLS FIRST, " : " NULLS LAST, ";
    }
    // The row id settles ties, so equal keys keep one order from page to page, and it keeps the
    // clause valid when no order was asked for.
    return sql + "t.rowid";
}

}  // namespace

Sql where_clause(const Table& table, const Caller& caller, const std::vector<Filter>& filters) {
    Sql sql{" WHERE ", {}};
    sql += visible_rows(table, caller, "t");
    for (const auto& filter : filters) {
        sql += " AND ";
        sql += filter_sql(filter, "t");
    }
    return sql;
}

// Starts with AND, so it must follow a condition. The ids travel as one JSON array in a single
// bind, so the text is the same for 1 or 1000 ids; an empty list matches nothing.
Sql ids_condition(const std::vector<std::string>& ids) {
    nlohmann::json list = ids;
    return Sql{" AND t.id IN (SELECT value FROM json_each(?))", {list.dump()}};
}

Sql order_and_page(const ReadPlan& plan) {
    Sql tail{order_sql(plan.order), {}};
    if (plan.limit || plan.offset) {
        tail.text += " LIMIT ? OFFSET ?";
        // SQLite takes OFFSET only after a LIMIT, and a negative limit means none, so an offset of
        // 20 alone becomes LIMIT -1 OFFSET 20.
        tail.binds.emplace_back(static_cast<std::int64_t>(plan.limit.value_or(-1)));
        tail.binds.emplace_back(static_cast<std::int64_t>(plan.offset.value_or(0)));
    }
    return tail;
}

Sql select_sql(const Table& table, const std::vector<std::string>& columns, const Sql& where,
               const Sql& tail) {
    Sql query{"SELECT ", {}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        query.text += (i ? ", t." : "t.");
        query.text += identifier(columns[i]);
    }
    query.text += " FROM " + identifier(table.name) + " AS t";
    query += where;
    query += tail;
    return query;
}

// Leaves out limit and offset: with 120 matching rows and a limit of 50 it counts 120.
Sql count_sql(const ReadPlan& plan, const Caller& caller) {
    Sql sql{"SELECT count(*) FROM " + identifier(plan.table->name) + " AS t", {}};
    sql += where_clause(*plan.table, caller, plan.filters);
    return sql;
}

}  // namespace corvane::rest
