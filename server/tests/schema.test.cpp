#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "rest/schema.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

// The catalogue that requests are checked against must describe the tables that exist.
TEST(Schema, CatalogueMatchesTheMigratedDatabase) {
    testing::TempDatabase db;
    auto conn = db.db().acquire();
    for (const auto& table : tables()) {
        SCOPED_TRACE(table.name);
        std::set<std::string> stored, catalogued;
        auto& info = conn->prepare("SELECT name FROM pragma_table_info(?)");
        info.bind(1, table.name);
        while (info.step()) stored.emplace(info.text(0));
        info.reset();
        for (const auto& column : table.columns) catalogued.insert(column.name);
        EXPECT_EQ(stored, catalogued);
    }
}

// SQLite's affinity of a declared type, by its documented rules.
std::string affinity_of(std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return declared.find(part) != std::string::npos; };
    if (has("INT")) return "INTEGER";
    if (has("CHAR") || has("CLOB") || has("TEXT")) return "TEXT";
    if (declared.empty() || has("BLOB")) return "BLOB";
    if (has("REAL") || has("FLOA") || has("DOUB")) return "REAL";
    return "NUMERIC";
}

// A column stored with another affinity than its values need compares and sorts wrongly: money
// kept as text sorts "10" before "9", and a date kept as a number is no longer its text.
TEST(Schema, EachColumnIsStoredWithTheAffinityOfItsType) {
    testing::TempDatabase db;
    auto conn = db.db().acquire();
    for (const auto& table : tables()) {
        auto& info = conn->prepare("SELECT name, type FROM pragma_table_info(?)");
        info.bind(1, table.name);
        while (info.step()) {
            std::string name(info.text(0));
            const Column* column = table.column(name);
            if (!column) continue;
            std::string affinity = affinity_of(std::string(info.text(1)));
            SCOPED_TRACE(table.name + "." + name);
            switch (column->type) {
                case ColumnType::Number:
                    EXPECT_TRUE(affinity == "REAL" || affinity == "NUMERIC") << affinity;
                    break;
                case ColumnType::Integer:
                case ColumnType::Boolean:
                    EXPECT_EQ(affinity, "INTEGER");
                    break;
                case ColumnType::Uuid:
                case ColumnType::Text:
                case ColumnType::Date:
                case ColumnType::Timestamp:
                    EXPECT_EQ(affinity, "TEXT");
                    break;
            }
        }
        info.reset();
    }
}

}  // namespace
}  // namespace corvane::rest
