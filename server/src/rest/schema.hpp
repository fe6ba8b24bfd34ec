#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::database {
class Connection;
}

namespace corvane::rest {

enum class ColumnType { Uuid, Text, Number, Integer, Boolean, Date, Timestamp };

struct Column {
    std::string name;
    ColumnType type;

    bool operator==(const Column&) const = default;
};

// Who may see and write a table's rows. The policy text itself lives in policy.cpp; the
// catalogue only says which rule applies.
enum class Access {
    Owned,  // user_id is the caller, or organisation_id is one of the caller's organisations
    FollowsDocument,     // visible and writable exactly when the parent document is
    MemberOrganisation,  // organisations the caller is an active member of; read only
    OwnMembership,       // the caller's own membership rows; read only
    OwnedHistory,        // visible as Owned rows are; written only by the database's triggers
};

// A foreign key from `table.column` to `target.target_column`.
struct ForeignKey {
    std::string table;
    std::string column;
    std::string target;
    std::string target_column;

    bool operator==(const ForeignKey&) const = default;
};

struct Table {
    std::string name;
    Access access;
    std::vector<Column> columns;
    // Columns, besides id, on which an upsert may resolve a conflict (they are unique).
    std::vector<std::string> conflict_keys;

    const Column* column(std::string_view wanted) const;
    bool has_column(std::string_view wanted) const { return column(wanted) != nullptr; }
    bool writable() const { return access == Access::Owned || access == Access::FollowsDocument; }
    bool operator==(const Table&) const = default;
};

// The tables the REST interface serves and the relations it embeds along.
struct Catalogue {
    std::vector<Table> tables;
    std::vector<ForeignKey> foreign_keys;

    bool operator==(const Catalogue&) const = default;
};

// Describes the served tables as the migrated database behind `conn` holds them: their columns
// in table order, and the foreign keys among them. Throws std::runtime_error naming the table
// or column it cannot describe.
Catalogue read_catalogue(database::Connection& conn);

// Reads the catalogue from `conn` and makes it the one the functions below answer from. Done at
// start-up, before any request is served; a catalogue loaded earlier stays valid for whoever
// still holds its tables.
void load_catalogue(database::Connection& conn);

// Until a catalogue is loaded these throw std::logic_error.
const Table* find_table(std::string_view name);
const std::vector<Table>& tables();
const std::vector<ForeignKey>& foreign_keys();

}  // namespace corvane::rest
