/*
 * Turns query-string parameters and a request body into read and write plans, and throws on text
 * that does not fit. parse_read and parse_write take whole requests; both go through parse_select
 * and parse_filters, which look names up in the table, so that filters and ordering carry Column
 * pointers and not the client's spelling. Embedded tables are read by recursion in select_fields.
 * The plans point into the table and its columns, so the table must outlive them.
 */
#include <algorithm>
#include <charconv>

#include "http/errors.hpp"
#include "http/json_text.hpp"
#include "rest/plan.hpp"
#include "rest/values.hpp"

namespace corvane::rest {

namespace {

[[noreturn]] void parse_failure(const std::string& what, const std::string& details = {}) {
    throw errors::unparsable_query(what, details);
}

[[noreturn]] void unknown_column(const Table& table, const std::string& name) {
    throw errors::undefined_column(table.name, name);
}

std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits on commas outside parentheses and double quotes.
std::vector<std::string> split_top_level(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')') --depth;
        // Only a comma at depth 0 and outside quotes ends a part: "id,items(sku,qty)" gives "id"
        // and "items(sku,qty)", leaving the inner list whole for the recursive call in
        // select_fields.
        if (!quoted && depth == 0 && c == ',') {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (depth != 0 || quoted)
        parse_failure("select (" + text + ")", "unbalanced parentheses or quotes");
    // The last part has no comma after it, so it is added here; empty text therefore gives one
    // empty part, not none.
    parts.push_back(current);
    for (auto& part : parts) {
        part.erase(0, part.find_first_not_of(" \t"));
        part.erase(part.find_last_not_of(" \t") + 1);
    }
    return parts;
}

// Finds how a named relation joins to the outer table by walking the foreign keys in catalogue
// order; the first match wins. A key held by the named table and pointing at the outer one gives a
// list of children. A key held by the outer table gives one parent, which may be named by its
// table or by the key column. The fields are left for the caller to fill in.
std::shared_ptr<Embed> resolve_embed(const Table& outer, const std::string& name) {
    auto embed = std::make_shared<Embed>();
    for (const auto& fk : foreign_keys()) {
        if (fk.table == name && fk.target == outer.name) {
            embed->table = find_table(fk.table);
            embed->local_column = fk.target_column;
            embed->foreign_column = fk.column;
            embed->to_many = true;
            return embed;
        }
        if (fk.table == outer.name && (fk.target == name || fk.column == name)) {
            embed->table = find_table(fk.target);
            embed->local_column = fk.column;
            embed->foreign_column = fk.target_column;
            embed->to_many = false;
            return embed;
        }
    }
    throw errors::no_relationship(outer.name, name);
}

std::string lower(std::string s) {
    // Taking each character as unsigned char keeps bytes above 127 from reaching tolower as
    // negative values, which would be undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Turns a PostgREST pattern (`*` or `%` for any run, `_` for one character) into a GLOB, which
// is case-sensitive like PostgreSQL's LIKE.
std::string like_to_glob(const std::string& pattern) {
    std::string glob;
    for (char c : pattern) {
        if (c == '*' || c == '%') {
            glob += '*';
        } else if (c == '_') {
            glob += '?';
        } else if (c == '[' || c == '?') {
            // In a GLOB, [ and ? are special, so each is wrapped in a one-character class to match
            // itself: "a?_" becomes "a[?]?".
            glob += '[';
            glob += c;
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

// Reads the parenthesised list of an `in` filter. Commas inside double quotes belong to the item,
// and there a backslash takes the next character as it is: (a,"b,c") gives a and b,c.
std::vector<std::string> parse_list(const std::string& text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
        parse_failure("filter (in." + text + ")");
    }
    std::vector<std::string> items;
    std::string inner = text.substr(1, text.size() - 2);
    // () is an empty list; without this return the final push_back would make it a list of one
    // empty string.
    if (inner.empty()) return items;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (quoted && c == '\\' && i + 1 < inner.size()) {
            current.push_back(inner[++i]);
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            items.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    items.push_back(current);
    return items;
}

// from_chars takes no leading blank or plus sign and reports overflow in ec. Comparing end with
// the end of the text refuses trailing characters, so "10x" fails although 10 was read; "-1"
// parses and is refused for its sign.
long long parse_count(const std::string& name, const std::string& text) {
    long long value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) {
        parse_failure(name + " (" + text + ")");
    }
    return value;
}

// The application embeds one level (a document with its items); each further level can multiply
// the answer by the rows of a table.
constexpr int kMaxEmbedDepth = 2;

// Reads one select list and calls itself for the list inside each embed. depth is 0 for the
// requested table, so a(b(id)) reaches 2 and is read, while a(b(c(id))) reaches 3 and is refused.
// An empty list means every column, also inside an embed.
std::vector<Field> select_fields(const Table& table, const std::string& text, int depth) {
    if (depth > kMaxEmbedDepth) {
        parse_failure("select (" + excerpt(text) + ")",
                      "embeds nest at most " + std::to_string(kMaxEmbedDepth) + " levels deep");
    }
    std::vector<Field> fields;
    for (std::string item : split_top_level(text.empty() ? "*" : text)) {
        if (item.empty()) parse_failure("select (" + text + ")", "empty item");
        if (item == "*") {
            for (const auto& c : table.columns) fields.push_back({c.name, &c, nullptr});
            continue;
        }
        std::string alias;
        auto paren = item.find('(');
        auto colon = item.find(':');
        // A colon introduces an alias only if it does not start a :: cast and comes before the
        // first parenthesis, since one further in belongs to the embedded list. "sum:total::text"
        // gives the alias sum and leaves "total::text".
        if (colon != std::string::npos && item.compare(colon, 2, "::") != 0 &&
            (paren == std::string::npos || colon < paren)) {
            alias = unquote(item.substr(0, colon));
            item = item.substr(colon + 1);
            // Dropping the alias shifted the text, so the earlier position no longer holds.
            paren = item.find('(');
        }
        if (paren != std::string::npos) {
            if (item.back() != ')') parse_failure("select (" + text + ")");
            std::string name = item.substr(0, paren);
            name = name.substr(0, name.find('!'));  // relation hints name the one relation we know
            name = unquote(name);
            auto embed = resolve_embed(table, name);
            // The length leaves out the name and both parentheses: for "items(a,b)", size 10 and
            // paren 5 give the 3 characters "a,b".
            embed->fields = select_fields(
                *embed->table, item.substr(paren + 1, item.size() - paren - 2), depth + 1);
            fields.push_back({alias.empty() ? name : alias, nullptr, embed});
            continue;
        }
        std::string name = unquote(item.substr(0, item.find("::")));
        const Column* column = table.column(name);
        if (!column) unknown_column(table, name);
        fields.push_back({alias.empty() ? name : alias, column, nullptr});
    }
    return fields;
}

}  // namespace

bool is_reserved_parameter(const std::string& name) {
    return name == "select" || name == "order" || name == "limit" || name == "offset" ||
           name == "on_conflict" || name == "columns";
}

std::vector<Field> parse_select(const Table& table, const std::string& text) {
    return select_fields(table, text, 0);
}

// The text has the form operator.operand, with an optional "not." in front. Only the first dot
// after that separates, so "not.gte.1.5" gives negated, Gte and the operand 1.5.
Filter parse_filter(const Table& table, const std::string& column_name, const std::string& text) {
    Filter filter;
    filter.column = table.column(column_name);
    if (!filter.column) unknown_column(table, column_name);
    std::string rest = text;
    if (rest.rfind("not.", 0) == 0) {
        filter.negated = true;
        rest = rest.substr(4);
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos) parse_failure("filter (" + text + ")");
    std::string op = rest.substr(0, dot);
    std::string operand = rest.substr(dot + 1);
    static const std::pair<const char*, Operator> kOperators[] = {
        {"eq", Operator::Eq},      {"neq", Operator::Neq}, {"gt", Operator::Gt},
        {"gte", Operator::Gte},    {"lt", Operator::Lt},   {"lte", Operator::Lte},
        {"in", Operator::In},      {"is", Operator::Is},   {"like", Operator::Like},
        {"ilike", Operator::ILike}};
    auto found = std::find_if(std::begin(kOperators), std::end(kOperators),
                              [&](const auto& entry) { return op == entry.first; });
    if (found == std::end(kOperators))
        parse_failure("filter (" + text + ")", "unknown operator " + op);
    filter.op = found->second;
    switch (filter.op) {
        case Operator::In:
            for (const auto& item : parse_list(operand)) {
                filter.values.push_back(literal_value(*filter.column, item));
            }
            break;
        case Operator::Is: {
            std::string keyword = lower(operand);
            if (keyword != "null" && keyword != "true" && keyword != "false" &&
                keyword != "unknown") {
                parse_failure("filter (" + text + ")", "is accepts null, true, false or unknown");
            }
            // Kept in lower case and as a string because filter_sql reads it as one and compares
            // it exactly.
            filter.values.push_back(keyword);
            break;
        }
        case Operator::Like:
            filter.values.push_back(like_to_glob(operand));
            break;
        case Operator::ILike: {
            std::string pattern = operand;
            // SQLite's LIKE knows % and _ itself, so only * needs translating; by default it
            // ignores case for ASCII letters.
            std::replace(pattern.begin(), pattern.end(), '*', '%');
            filter.values.push_back(pattern);
            break;
        }
        default:
            filter.values.push_back(literal_value(*filter.column, operand));
    }
    return filter;
}

// Each item is a column followed by dot-separated modifiers, such as "name.desc.nullslast". A
// later modifier overrides an earlier one of its kind, and nulls_first stays unset when neither
// form is given, which leaves the choice to order_sql.
std::vector<Order> parse_order(const Table& table, const std::string& text) {
    std::vector<Order> order;
    for (const auto& item : split_top_level(text)) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            auto dot = item.find('.', start);
            parts.push_back(item.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        Order entry;
        std::string name = unquote(parts[0]);
        entry.column = table.column(name);
        if (!entry.column) unknown_column(table, name);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "asc") {
                entry.descending = false;
            } else if (parts[i] == "desc") {
                entry.descending = true;
            } else if (parts[i] == "nullsfirst") {
                entry.nulls_first = true;
            } else if (parts[i] == "nullslast") {
                entry.nulls_first = false;
            } else {
                parse_failure("order (" + item + ")");
            }
        }
        order.push_back(entry);
    }
    return order;
}

std::vector<Filter> parse_filters(const Table& table, const QueryParams& params) {
    std::vector<Filter> filters;
    for (const auto& [name, value] : params) {
        if (is_reserved_parameter(name)) continue;
        // Checked before the column lookup, so logical groups and dotted names such as "items.qty"
        // are refused as unsupported and not as unknown columns.
        if (name == "and" || name == "or" || name.find('.') != std::string::npos) {
            throw errors::unsupported_filter(name);
        }
        filters.push_back(parse_filter(table, name, value));
    }
    return filters;
}

ReadPlan parse_read(const Table& table, const QueryParams& params) {
    ReadPlan plan;
    plan.table = &table;
    auto select = params.find("select");
    plan.fields = parse_select(table, select == params.end() ? "*" : select->second);
    plan.filters = parse_filters(table, params);
    if (auto it = params.find("order"); it != params.end())
        plan.order = parse_order(table, it->second);
    if (auto it = params.find("limit"); it != params.end())
        plan.limit = parse_count("limit", it->second);
    if (auto it = params.find("offset"); it != params.end())
        plan.offset = parse_count("offset", it->second);
    return plan;
}

namespace {

// A comma-separated list of column names, as the `columns` and `on_conflict` parameters give it.
std::vector<std::string> column_list(const std::string& text) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    // The <= allows one more round when a comma ends the text; the empty name found there is
    // skipped, as is the one in "a,,b", which gives a and b.
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        std::string name = unquote(text.substr(start, comma - start));
        if (!name.empty()) columns.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return columns;
}

// Either a duplicates preference, whatever its value, or an on_conflict parameter makes the insert
// an upsert. Without on_conflict the option keeps its default, the id column.
InsertOptions insert_options(const QueryParams& params, const http::Preferences& prefer) {
    InsertOptions options;
    options.missing_default = prefer.missing_default;
    if (auto it = params.find("columns"); it != params.end())
        options.columns = column_list(it->second);
    auto on_conflict = params.find("on_conflict");
    if (prefer.ignore_duplicates || on_conflict != params.end()) {
        options.upsert = true;
        options.ignore_duplicates = prefer.ignore_duplicates.value_or(false);
    }
    if (on_conflict != params.end()) options.on_conflict = column_list(on_conflict->second);
    return options;
}

}  // namespace

// An insert takes options from the query string and no filters, while an update or delete takes
// filters. For a delete the body is not read and stays null. The select list is parsed for all
// three kinds, so an unknown column in it fails before a plan exists.
WritePlan parse_write(const Table& table, WriteKind kind, const http::ApiRequest& request) {
    WritePlan plan;
    plan.kind = kind;
    plan.table = &table;
    if (kind != WriteKind::Delete) plan.body = request.json_body();
    if (kind == WriteKind::Insert) {
        plan.insert = insert_options(request.query, request.prefer);
    } else {
        plan.filters = parse_filters(table, request.query);
    }
    plan.returning.table = &table;
    auto select = request.query.find("select");
    plan.returning.fields =
        parse_select(table, select == request.query.end() ? "*" : select->second);
    return plan;
}

}  // namespace corvane::rest
