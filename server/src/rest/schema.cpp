#include "rest/schema.hpp"

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "database/sqlite.hpp"
#include "rest/values.hpp"

namespace corvane::rest {

namespace {

using enum ColumnType;

// What the database cannot say about the tables it holds: which of them are served, under which
// rule, and on which unique columns besides id an upsert may resolve a conflict.
struct Served {
    std::string name;
    Access access;
    std::vector<std::string> conflict_keys;
};

const Served kServed[] = {
    {"organisations", Access::MemberOrganisation, {}},
    {"organisation_members", Access::OwnMembership, {}},
    {"business_settings", Access::Owned, {"user_id"}},
    {"clients", Access::Owned, {}},
    {"products", Access::Owned, {}},
    {"documents", Access::Owned, {}},
    {"document_events", Access::OwnedHistory, {}},
    {"recurring_schedules", Access::Owned, {}},
    {"document_items", Access::FollowsDocument, {}},
    {"payments", Access::FollowsDocument, {}},
};

// Kinds that neither a column's name nor its declared type tells: SQLite keeps booleans as
// integers, and these dates are not named the way dates are.
struct NamedKind {
    std::string_view table;
    std::string_view column;
    ColumnType type;
};

constexpr NamedKind kNamedKinds[] = {
    {"products", "track_stock", Boolean},       {"recurring_schedules", "skip_weekends", Boolean},
    {"recurring_schedules", "paused", Boolean}, {"recurring_schedules", "end_on", Date},
    {"recurring_schedules", "last_made", Date},
};

// Relations embedded along that the tables do not declare. A document's client never was a
// declared key: a deleted client's documents are let go of by a trigger instead, and the
// documents table is not rebuilt to add one.
const ForeignKey kUndeclaredKeys[] = {
    {"documents", "client_id", "clients", "id"},
};

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// SQLite's affinity of a declared column type, by its documented rules in their order.
Affinity affinity_of(std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return declared.find(part) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (declared.empty() || has("BLOB")) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

// The kind a column's name gives it, where its stored type alone cannot tell.
std::optional<ColumnType> kind_by_name(std::string_view table, std::string_view column) {
    for (const auto& named : kNamedKinds) {
        if (named.table == table && named.column == column) return named.type;
    }
    if (column == "id" || column.ends_with("_id") || column == "created_by") return Uuid;
    if (column.ends_with("_at")) return Timestamp;
    if (column == "date" || column.ends_with("_date")) return Date;
    return std::nullopt;
}

// A column whose kind is unclear is refused rather than served as text: a boolean declared
// BOOLEAN (numeric to SQLite) or a key declared INTEGER would otherwise be read and compared
// wrongly without anyone noticing.
ColumnType kind_of(const std::string& table, const std::string& column,
                   const std::string& declared) {
    Affinity affinity = affinity_of(declared);
    std::string where = "column " + table + "." + column + " is declared " +
                        (declared.empty() ? "without a type" : declared);
    if (auto named = kind_by_name(table, column)) {
        bool boolean = *named == Boolean;
        if (affinity != (boolean ? Affinity::Integer : Affinity::Text)) {
            throw std::runtime_error(where + ", but its name makes it " +
                                     postgres_type_name(*named) + ", which is stored as " +
                                     (boolean ? "INTEGER" : "TEXT"));
        }
        return *named;
    }
    switch (affinity) {
        case Affinity::Text:
            return Text;
        case Affinity::Integer:
            return Integer;
        case Affinity::Real:
            return Number;
        case Affinity::Blob:
        case Affinity::Numeric:
            break;
    }
    throw std::runtime_error(where +
                             ", which says nothing of its kind: declare it TEXT, INTEGER or REAL, "
                             "or give its kind in rest/schema.cpp");
}

const Table* table_in(const Catalogue& catalogue, std::string_view name) {
    for (const auto& t : catalogue.tables) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

std::vector<Column> read_columns(database::Connection& conn, const std::string& table) {
    std::vector<std::pair<std::string, std::string>> declared;
    auto& info = conn.prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table);
    while (info.step()) declared.emplace_back(info.text(0), info.text(1));
    info.reset();
    if (declared.empty()) {
        throw std::runtime_error("the database has no table " + table +
                                 " to serve; was it made by another version?");
    }
    std::vector<Column> columns;
    for (const auto& [name, type] : declared) columns.push_back({name, kind_of(table, name, type)});
    return columns;
}

// The keys `table` declares towards served tables.
std::vector<ForeignKey> read_keys(database::Connection& conn, const Catalogue& catalogue,
                                  const std::string& table) {
    std::vector<ForeignKey> keys;
    bool composite = false;
    // A key that names no column refers to its target's primary key.
    auto& list = conn.prepare(R"sql(
SELECT "from", "table",
       coalesce("to", (SELECT name FROM pragma_table_info(k."table") WHERE pk = 1)), seq
FROM pragma_foreign_key_list(?) AS k ORDER BY id, seq)sql");
    list.bind(1, table);
    while (list.step()) {
        ForeignKey key{table, std::string(list.text(0)), std::string(list.text(1)),
                       std::string(list.text(2))};
        if (!table_in(catalogue, key.target)) continue;
        composite = composite || list.integer(3) > 0;
        keys.push_back(std::move(key));
    }
    list.reset();
    if (composite) {
        throw std::runtime_error("table " + table +
                                 " has a key of several columns, which cannot be embedded along");
    }
    return keys;
}

std::mutex loading;
// Every distinct catalogue loaded so far, kept for the life of the process: tables handed out
// stay valid when a later load (of another database, as tests open) makes another current.
std::vector<std::unique_ptr<const Catalogue>> loaded;
std::atomic<const Catalogue*> current{nullptr};

const Catalogue& current_catalogue() {
    const Catalogue* catalogue = current.load(std::memory_order_acquire);
    if (!catalogue) {
        throw std::logic_error("the REST tables are used before they were read from the database");
    }
    return *catalogue;
}

}  // namespace

const Column* Table::column(std::string_view wanted) const {
    for (const auto& c : columns) {
        if (c.name == wanted) return &c;
    }
    return nullptr;
}

Catalogue read_catalogue(database::Connection& conn) {
    Catalogue catalogue;
    for (const auto& served : kServed) {
        Table table{served.name, served.access, read_columns(conn, served.name),
                    served.conflict_keys};
        for (const auto& key : table.conflict_keys) {
            if (!table.has_column(key)) {
                throw std::runtime_error("table " + table.name + " has no column " + key +
                                         " to resolve upserts on");
            }
        }
        catalogue.tables.push_back(std::move(table));
    }
    for (const auto& table : catalogue.tables) {
        auto keys = read_keys(conn, catalogue, table.name);
        catalogue.foreign_keys.insert(catalogue.foreign_keys.end(), keys.begin(), keys.end());
    }
    for (const auto& key : kUndeclaredKeys) {
        const Table* from = table_in(catalogue, key.table);
        const Table* to = table_in(catalogue, key.target);
        if (!from || !from->has_column(key.column) || !to || !to->has_column(key.target_column)) {
            throw std::runtime_error("the relation from " + key.table + "." + key.column + " to " +
                                     key.target + "." + key.target_column +
                                     " names a column the database does not have");
        }
        bool declared = false;
        for (const auto& k : catalogue.foreign_keys) declared = declared || k == key;
        if (!declared) catalogue.foreign_keys.push_back(key);
    }
    return catalogue;
}

void load_catalogue(database::Connection& conn) {
    auto read = std::make_unique<const Catalogue>(read_catalogue(conn));
    std::lock_guard lock(loading);
    for (const auto& earlier : loaded) {
        if (*earlier == *read) {
            current.store(earlier.get(), std::memory_order_release);
            return;
        }
    }
    current.store(read.get(), std::memory_order_release);
    loaded.push_back(std::move(read));
}

const std::vector<Table>& tables() {
    return current_catalogue().tables;
}

const Table* find_table(std::string_view name) {
    return table_in(current_catalogue(), name);
}

const std::vector<ForeignKey>& foreign_keys() {
    return current_catalogue().foreign_keys;
}

}  // namespace corvane::rest
