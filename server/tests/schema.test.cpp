#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace corvane::rest
