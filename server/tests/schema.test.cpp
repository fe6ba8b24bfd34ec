/*
 * Compares the table descriptions used for serving with what the database really holds. The
 * descriptions are loaded from a connection and then looked up by table name without one, so they
 * are shared state that a load replaces. The tests cover how columns are stored, how added columns
 * are picked up, and what happens when a load fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rest/execute.hpp"
#include "rest/plan.hpp"
#include "rest/schema.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

// What SQLite keeps of the text "10" written to a column declared `declared`.
std::string stored_class(database::Connection& conn, const std::string& declared) {
    conn.exec("CREATE TEMP TABLE probe (value " + declared + ")");
    // The text '10' tells the affinities apart: an integer column turns it into 10, a real one
    // into 10.0, and a text column leaves it as it is.
    conn.exec("INSERT INTO probe VALUES ('10')");
    auto& stored = conn.prepare("SELECT typeof(value) FROM probe");
    stored.step();
    std::string kind(stored.text(0));
    // The statement must be finished first, as SQLite refuses to drop a table that is still being
    // read.
    stored.reset();
    conn.exec("DROP TABLE probe");
    return kind;
}

// A column stored with another affinity than its values need compares and sorts wrongly: money
// kept as text sorts "10" before "9", and an id or a date kept as a number is no longer its text.
TEST(Schema, EachColumnIsStoredTheWayItsKindIsRead) {
    testing::TempDatabase db;
    auto conn = db.db().acquire();
    for (const auto& table : tables()) {
        std::vector<std::pair<std::string, std::string>> declared;
        auto& info = conn->prepare("SELECT name, type FROM pragma_table_info(?)");
        info.bind(1, table.name);
        while (info.step()) declared.emplace_back(info.text(0), info.text(1));
        // The names and types are copied out and the statement reset before the probe tables are
        // created and dropped on the same connection.
        info.reset();
        for (const auto& [name, type] : declared) {
            SCOPED_TRACE(table.name + "." + name + " " + type);
            const char* wanted = "text";
            // The kind the server reads decides the storage it needs. Kinds that share the last
            // break keep the text set above. Booleans are expected as integers, since SQLite has
            // no storage class for them.
            switch (table.column(name)->type) {
                case ColumnType::Number:
                    wanted = "real";
                    break;
                case ColumnType::Integer:
                case ColumnType::Boolean:
                    wanted = "integer";
                    break;
                case ColumnType::Uuid:
                case ColumnType::Text:
                case ColumnType::Date:
                case ColumnType::Timestamp:
                    break;
            }
            EXPECT_EQ(stored_class(*conn, type), wanted);
        }
    }
}

TEST(Schema, AColumnAMigrationAddsIsServedInTableOrder) {
    testing::TempDatabase db;
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    auto conn = db.db().acquire();
    conn->exec(
        "ALTER TABLE clients ADD COLUMN note TEXT;"
        "ALTER TABLE clients ADD COLUMN follow_up_date TEXT;");
    // The new columns are known only after this load, so the table is looked up after it.
    load_catalogue(*conn);

    const Table& clients = *find_table("clients");
    ASSERT_GE(clients.columns.size(), 2u);
    // Both columns are declared TEXT, yet follow_up_date is described as a date: the name takes
    // part in choosing the kind.
    EXPECT_EQ(clients.columns[clients.columns.size() - 2], (Column{"note", ColumnType::Text}));
    EXPECT_EQ(clients.columns.back(), (Column{"follow_up_date", ColumnType::Date}));

    insert_rows(*conn, clients, alice,
                {{"name", "Acme"}, {"note", "Call back"}, {"follow_up_date", "2026-01-05"}}, {});
    ReadPlan plan = parse_read(clients, {{"select", "note,follow_up_date"}});
    EXPECT_EQ(read_rows(*conn, plan, alice).text(),
              R"([{"note":"Call back","follow_up_date":"2026-01-05"}])");
}

// A database the served tables cannot be described from stops the server at start-up, saying
// why, and the tables described before stay in use.
TEST(Schema, RefusesTablesItCannotDescribe) {
    struct Case {
        const char* change;
        const char* message;
    };
    // The declared type and the kind implied by the name must agree. The last case drops the
    // column and adds it again because SQLite cannot change a column's type in place.
    const Case cases[] = {
        {"DROP TABLE payments", "no table payments"},
        {"ALTER TABLE clients ADD COLUMN extra", "clients.extra is declared without a type"},
        {"ALTER TABLE clients ADD COLUMN archived BOOLEAN", "clients.archived is declared BOOLEAN"},
        {"ALTER TABLE clients ADD COLUMN region_id INTEGER",
         "clients.region_id is declared INTEGER, but its name makes it uuid"},
        {"ALTER TABLE products DROP COLUMN track_stock;"
         "ALTER TABLE products ADD COLUMN track_stock TEXT",
         "products.track_stock is declared TEXT, but its name makes it boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case gets a fresh database, so one change cannot affect the next.
        testing::TempDatabase db;
        auto conn = db.db().acquire();
        conn->exec(c.change);
        try {
            load_catalogue(*conn);
            // Reached only when the load did not throw.
            ADD_FAILURE() << "the tables were described";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Holds even in the case that dropped payments, and archived is missing even in the case
        // that added it: a failed load replaces nothing.
        EXPECT_NE(find_table("payments"), nullptr);
        EXPECT_EQ(find_table("clients")->column("archived"), nullptr);
    }
}

}  // namespace
}  // namespace corvane::rest
