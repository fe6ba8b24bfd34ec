/*
 * Turns read plans and JSON bodies into SQL, runs it on the given connection and hands back rows
 * as JSON text or the ids written. A read renders its own rows first, then calls itself once per
 * embed with the keys it gathered, so related rows cost one query per embed and not one per
 * parent; all levels draw on one answer budget. Writes check column names and the new values
 * before they change anything, and the ids they return can be fed to a read that answers with
 * those rows. Request values are bound, while table and column names are quoted into the text.
 */
#include "rest/execute.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "http/errors.hpp"
#include "http/json_text.hpp"
#include "rest/policy.hpp"
#include "rest/query_sql.hpp"
#include "rest/values.hpp"

namespace corvane::rest {

namespace {

using database::Value;

// What render() returns when rows do not go straight into an answer. The group is filled only if a
// grouping column was named.
struct RenderedRow {
    std::string group;  // value of the grouping column, for embedded children
    std::string json;
};

// The JSON array of `keys`, each once.
std::string key_list(std::vector<std::string_view> keys) {
    // Sorting brings equal keys together, which unique() needs to drop repeats: b, a, b gives
    // ["a","b"]. The views must point at strings that outlive this call.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::string list = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) list += ',';
        append_json_string(list, keys[i]);
    }
    list += ']';
    return list;
}

// Runs the read and writes the selected rows. When `out` is given and no rows are grouped, the
// rows go straight to it (the common, large case); otherwise each row is returned on its own,
// with the value of `group_column` for grouping children under their parents.
std::vector<RenderedRow> render(database::Connection& conn, const Table& table,
                                const std::vector<Field>& fields, const Caller& caller,
                                const Sql& where, const Sql& tail, const std::string* group_column,
                                AnswerBudget& budget, Rows* out = nullptr) {
    RowLayout layout(fields);
    // This may add the column to the layout, so it has to come before select_sql() reads the list
    // of columns. -1 means no grouping.
    int group_index = group_column ? layout.column_index(*group_column) : -1;
    Sql query = select_sql(table, layout.columns, where, tail);
    const bool direct = out && !group_column;

    // Where each row's text starts in one buffer, and where its embedded members go in it, so
    // that a row is copied once, when its related rows are known, and never cut into pieces.
    std::string text;
    std::vector<std::size_t> starts;
    // Both lists are indexed by r * embeds + e: with 2 embeds, the second embed of row 3 is at 3 *
    // 2 + 1 = 7.
    std::vector<std::size_t> cuts;  // per row, per embed
    std::vector<std::string> keys;  // per row, per embed; empty for a null key
    std::vector<std::string> groups;

    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    while (stmt.step()) {
        // A row without embeds is complete as soon as it is written. Nothing is added to starts,
        // so count is 0 and the loops below have nothing to do.
        if (direct && layout.embed_count == 0) {
            budget.spend(write_row(out->next_row(), layout, stmt, cuts, keys));
            continue;
        }
        starts.push_back(text.size());
        if (group_index >= 0) groups.emplace_back(stmt.text(group_index));
        budget.spend(write_row(text, layout, stmt, cuts, keys));
    }
    // The rows have been copied out, so this read is ended before the child queries use the same
    // connection.
    stmt.reset();
    const std::size_t count = starts.size();
    // A closing entry, so that starts[r + 1] is the end of row r for the last row as well.
    starts.push_back(text.size());

    const std::size_t embeds = layout.embed_count;
    // Gathered in the order in which write_row() meets them, so e means the same embed here, in
    // cuts, in keys and in children.
    std::vector<const Embed*> embedded;
    for (const auto& member : layout.members) {
        if (member.embed) embedded.push_back(member.embed);
    }
    std::vector<std::unordered_map<std::string, std::vector<std::string>>> children(embeds);
    for (std::size_t e = 0; e < embeds && count > 0; ++e) {
        std::vector<std::string_view> wanted;
        for (std::size_t r = 0; r < count; ++r) {
            // A null key has no related rows, so it is not asked for. If no key is left, the query
            // is skipped and each parent gets an empty list or null.
            if (!keys[r * embeds + e].empty()) wanted.push_back(keys[r * embeds + e]);
        }
        if (wanted.empty()) continue;
        const Embed& embed = *embedded[e];
        // The caller is passed on, so the related table applies its own conditions for them. The
        // clause is relied on to begin with WHERE even without filters, as the next step adds an
        // AND.
        Sql child_where = where_clause(*embed.table, caller, {});
        // The keys travel as one bound JSON array, so the statement text is the same for one key
        // or thousands and no limit on bound values is met.
        child_where += Sql{
            " AND t." + identifier(embed.foreign_column) + " IN (SELECT value FROM json_each(?))",
            {key_list(std::move(wanted))}};
        // The rowid settles ties, so children with equal sort_order keep a steady order.
        Sql child_tail{embed.table->has_column("sort_order") ? " ORDER BY t.sort_order, t.rowid"
                                                             : " ORDER BY t.rowid",
                       {}};
        // The foreign column is the group, which files each child under the key of its parent.
        // Embeds inside the child are already filled in when it comes back.
        for (auto& child : render(conn, *embed.table, embed.fields, caller, child_where, child_tail,
                                  &embed.foreign_column, budget)) {
            children[e][child.group].push_back(std::move(child.json));
        }
    }

    std::vector<RenderedRow> rows;
    if (!direct) rows.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        std::string& json = direct ? out->next_row() : rows[r].json;
        // The row is put together from the text between its cuts: one that starts at 100, has a
        // cut at 130 and ends at 150 takes bytes 100 to 129, the embed, then 130 to 149.
        std::size_t from = starts[r];
        for (std::size_t e = 0; e < embeds; ++e) {
            const std::size_t cut = cuts[r * embeds + e];
            json.append(text, from, cut - from);
            const std::string& key = keys[r * embeds + e];
            // A null key, or one for which no row came back, passes a null pointer on.
            auto found = key.empty() ? children[e].end() : children[e].find(key);
            write_embedded(json, *embedded[e],
                           found != children[e].end() ? &found->second : nullptr, budget);
            from = cut;
        }
        json.append(text, from, starts[r + 1] - from);
        // The list is empty when rows go straight out, but then there is no grouping column and
        // this assignment is not reached.
        if (group_index >= 0) rows[r].group = std::move(groups[r]);
    }
    return rows;
}

[[noreturn]] void unknown_column(const Table& table, const std::string& name) {
    throw errors::unknown_body_column(table.name, name);
}

// Refuses a name the table lacks. The reference points into the table.
const Column& known_column(const Table& table, const std::string& name) {
    const Column* column = table.column(name);
    if (!column) unknown_column(table, name);
    return *column;
}

// A column the object lacks is left out, so that its default applies, or set to null, as
// missing_default says. For columns a and b, {"a":1} gives just a, or a and a null b.
std::map<std::string, Value> row_values(const Table& table, const nlohmann::json& object,
                                        const std::vector<std::string>& columns,
                                        bool missing_default) {
    std::map<std::string, Value> values;
    for (const auto& name : columns) {
        auto it = object.find(name);
        if (it == object.end()) {
            if (!missing_default) values[name] = std::monostate{};
            continue;
        }
        values[name] = json_value(known_column(table, name), *it);
    }
    return values;
}

// Gives an empty string when the statement returns no row.
std::string single_id(database::Statement& stmt) {
    std::string id;
    if (stmt.step()) id = std::string(stmt.text(0));
    stmt.reset();
    return id;
}

std::string insert_one(database::Connection& conn, const Table& table,
                       const std::map<std::string, Value>& values) {
    Sql sql{"INSERT INTO " + identifier(table.name), {}};
    // SQLite takes no empty column list, so a row without values needs its own form.
    if (values.empty()) {
        sql.text += " DEFAULT VALUES";
    } else {
        // Names, marks and binds grow in one pass and so stay in step: values for a and b give two
        // names, two marks and two binds.
        std::string names, marks;
        for (const auto& [name, value] : values) {
            names += (names.empty() ? "" : ", ") + identifier(name);
            marks += marks.empty() ? "?" : ", ?";
            sql.binds.push_back(value);
        }
        sql.text += " (" + names + ") VALUES (" + marks + ")";
    }
    sql.text += " RETURNING id";
    auto& stmt = conn.prepare(sql.text);
    stmt.bind_all(sql.binds);
    return single_id(stmt);
}

// Returns the assignments and adds their values to the binds of sql, so a caller must bind
// whatever follows the SET list afterwards.
std::string set_clause(const Table& table, const std::map<std::string, Value>& values, Sql& sql) {
    std::string text;
    for (const auto& [name, value] : values) {
        // A time sent by the client is dropped in favour of the time of the write.
        if (name == "updated_at") continue;
        text += (text.empty() ? "" : ", ") + identifier(name) + " = ?";
        sql.binds.push_back(value);
    }
    // When updated_at is all the body holds, this assignment keeps the SET list from being empty.
    if (table.has_column("updated_at")) {
        text += std::string(text.empty() ? "" : ", ") + "\"updated_at\" = " + kNowSql;
    }
    return text;
}

// Runs a write that returns the ids it changed; a broken constraint is told in the table's words.
std::vector<std::string> changed_ids(database::Connection& conn, const Table& table,
                                     const Sql& sql) {
    std::vector<std::string> ids;
    try {
        auto& stmt = conn.prepare(sql.text);
        stmt.bind_all(sql.binds);
        while (stmt.step()) ids.emplace_back(stmt.text(0));
        stmt.reset();
    } catch (const database::DatabaseError& error) {
        if (error.is_constraint()) raise_constraint(table, error);
        throw;
    }
    return ids;
}

// Checks the shape of the body and returns the member names of all rows, each once:
// [{"a":1},{"a":2,"b":3}] gives a and b. An empty array gives none.
std::vector<std::string> body_objects(const nlohmann::json& body) {
    if (!body.is_object() && !body.is_array()) {
        throw errors::invalid_body();
    }
    std::vector<std::string> keys;
    std::set<std::string> seen;
    auto add = [&](const nlohmann::json& object) {
        if (!object.is_object()) throw errors::invalid_body("All rows must be JSON objects");
        for (const auto& [key, _] : object.items()) {
            if (seen.insert(key).second) keys.push_back(key);
        }
    };
    if (body.is_object()) {
        add(body);
    } else {
        for (const auto& object : body) add(object);
    }
    return keys;
}

}  // namespace

Rows read_rows(database::Connection& conn, const ReadPlan& plan, const Caller& caller,
               const std::vector<std::string>* only_ids) {
    Sql where = where_clause(*plan.table, caller, plan.filters);
    // The ids narrow the filters and the caller's conditions instead of replacing them, so a
    // written row that these leave out is not returned.
    if (only_ids) where += ids_condition(*only_ids);
    Rows rows;
    AnswerBudget budget;
    render(conn, *plan.table, plan.fields, caller, where, order_and_page(plan), nullptr, budget,
           &rows);
    return rows;
}

long long count_rows(database::Connection& conn, const ReadPlan& plan, const Caller& caller) {
    Sql sql = count_sql(plan, caller);
    auto& stmt = conn.prepare(sql.text);
    stmt.bind_all(sql.binds);
    // The count query is relied on to give a row even when nothing matches, so the result of the
    // step is not looked at.
    stmt.step();
    long long count = stmt.integer(0);
    stmt.reset();
    return count;
}

// Writes the objects one by one. No transaction is opened here, so undoing earlier rows when a
// later one fails rests with the caller. Ignored duplicates add no id, so there can be fewer ids
// than objects.
std::vector<std::string> insert_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const nlohmann::json& body,
                                     const InsertOptions& options) {
    std::vector<std::string> columns = options.columns ? *options.columns : body_objects(body);
    // Called for its checks alone, since the column names come from the options.
    if (options.columns) body_objects(body);
    for (const auto& name : columns) known_column(table, name);
    // With no key to look rows up by, an upsert would take the first row it finds for the one
    // to overwrite.
    if (options.upsert && options.on_conflict.empty()) {
        throw errors::unparsable_query("on_conflict parameter", "it names no column");
    }
    // The lookup further down takes the first row it finds, so it depends on keys that can match
    // one row at most.
    for (const auto& key : options.on_conflict) {
        bool unique =
            key == "id" || std::find(table.conflict_keys.begin(), table.conflict_keys.end(), key) !=
                               table.conflict_keys.end();
        if (!unique) {
            throw errors::no_conflict_constraint();
        }
    }

    std::vector<std::string> ids;
    auto write = [&](const nlohmann::json& object) {
        // A single object leaves absent columns to their defaults. In an array, a column that only
        // other rows name becomes null unless missing_default is set.
        auto values =
            row_values(table, object, columns, options.missing_default || body.is_object());
        // A row sent without an owner goes to the caller; an owner that was named is left for
        // check_new_row() to judge.
        if (table.access == Access::Owned && !values.contains("user_id") && caller.user_id) {
            values["user_id"] = *caller.user_id;
        }
        if (options.upsert) {
            bool keyed = true;
            // Hidden rows are looked up too and marked 0, so that a clash with one is noticed and
            // not taken for a free key.
            Sql lookup{"SELECT t.id, CASE WHEN ", {}};
            lookup += visible_rows(table, caller, "t");
            lookup += " THEN 1 ELSE 0 END FROM " + identifier(table.name) + " AS t WHERE 1";
            for (const auto& key : options.on_conflict) {
                auto it = values.find(key);
                // Null equals nothing in SQL, so an object with a null or absent key can match no
                // row and is inserted as new.
                if (it == values.end() || database::is_null(it->second)) {
                    keyed = false;
                    break;
                }
                lookup.text += " AND t." + identifier(key) + " = ?";
                lookup.binds.push_back(it->second);
            }
            if (keyed) {
                auto& stmt = conn.prepare(lookup.text);
                stmt.bind_all(lookup.binds);
                if (stmt.step()) {
                    // Copied before the reset, after which the statement's text is no longer
                    // valid.
                    std::string existing(stmt.text(0));
                    bool visible = stmt.integer(1) != 0;
                    stmt.reset();
                    // Comes before the test for duplicates, so a hidden row is refused even when
                    // duplicates are to be ignored.
                    if (!visible) refuse_row(table, caller);
                    if (options.ignore_duplicates) return;
                    Sql this_row{"t.id = ?", {existing}};
                    check_new_row(conn, table, caller, values, &this_row);
                    Sql update{"UPDATE " + identifier(table.name) + " SET ", {}};
                    update.text += set_clause(table, values, update);
                    update.text += " WHERE id = ? RETURNING id";
                    // Bound last, because its mark follows those of the SET list.
                    update.binds.emplace_back(existing);
                    auto& write_stmt = conn.prepare(update.text);
                    write_stmt.bind_all(update.binds);
                    ids.push_back(single_id(write_stmt));
                    return;
                }
                stmt.reset();
            }
        }
        // Reached by plain inserts and by upserts that found no row to overwrite.
        check_new_row(conn, table, caller, values);
        ids.push_back(insert_one(conn, table, values));
    };
    try {
        if (body.is_object()) {
            write(body);
        } else {
            for (const auto& object : body) write(object);
        }
    } catch (const database::DatabaseError& error) {
        if (error.is_constraint()) raise_constraint(table, error);
        throw;
    }
    return ids;
}

std::vector<std::string> update_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const std::vector<Filter>& filters,
                                     const nlohmann::json& body) {
    if (!body.is_object()) throw errors::invalid_body();
    std::vector<std::string> columns;
    for (const auto& [key, _] : body.items()) columns.push_back(key);
    for (const auto& name : columns) known_column(table, name);
    // Without filters the statement would change all the rows that the caller's conditions allow.
    if (filters.empty()) throw errors::missing_where("UPDATE");
    auto values = row_values(table, body, columns, true);
    // An empty object runs no SQL, so updated_at keeps its value too.
    if (values.empty()) return {};
    Sql targets = where_clause(table, caller, filters);
    // The check takes a bare condition, so the 7 characters of WHERE and its spaces are cut off;
    // the binds still fit.
    Sql changed_rows{targets.text.substr(std::string(" WHERE ").size()), targets.binds};
    check_new_row(conn, table, caller, values, &changed_rows);

    Sql sql{"UPDATE " + identifier(table.name) + " SET ", {}};
    sql.text += set_clause(table, values, sql);
    // The conditions speak of the alias t, so they pick the ids in a subquery. Their binds are
    // added after those of the SET list, in the order of the marks.
    sql.text += " WHERE id IN (SELECT t.id FROM " + identifier(table.name) + " AS t";
    sql += targets;
    sql.text += ") RETURNING id";
    return changed_ids(conn, table, sql);
}

std::vector<std::string> delete_rows(database::Connection& conn, const Table& table,
                                     const Caller& caller, const std::vector<Filter>& filters) {
    if (filters.empty()) throw errors::missing_where("DELETE");
    // A table that takes no writes answers as if no row had matched.
    if (!table.writable()) return {};
    Sql sql{"DELETE FROM " + identifier(table.name) + " WHERE id IN (SELECT t.id FROM " +
                identifier(table.name) + " AS t",
            {}};
    sql += where_clause(table, caller, filters);
    sql.text += ") RETURNING id";
    return changed_ids(conn, table, sql);
}

void raise_constraint(const Table& table, const database::DatabaseError& error) {
    std::string message = error.what();
    // A rule of the data itself, refused by a trigger in its own words.
    if (error.code() == SQLITE_CONSTRAINT_TRIGGER) throw errors::raised(message);
    // SQLite names columns as table.column, so the text after the last dot is taken: notes.slug
    // gives slug, and of several columns the last one counts.
    auto column_of = [&]() {
        auto dot = message.rfind('.');
        return dot == std::string::npos ? std::string() : message.substr(dot + 1);
    };
    if (message.rfind("NOT NULL constraint failed", 0) == 0) {
        throw errors::not_null_violation(table.name, column_of());
    }
    if (message.rfind("UNIQUE constraint failed", 0) == 0) {
        std::string column = column_of();
        // Follows PostgreSQL's default names: slug in notes gives notes_slug_key, and id gives
        // notes_pkey.
        std::string name =
            column == "id" ? table.name + "_pkey" : table.name + "_" + column + "_key";
        throw errors::unique_violation(name);
    }
    if (message.rfind("FOREIGN KEY constraint failed", 0) == 0) {
        throw errors::foreign_key_violation(table.name);
    }
    throw errors::check_violation(message);
}

}  // namespace corvane::rest
