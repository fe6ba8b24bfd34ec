#include <gtest/gtest.h>

#include "rest/plan.hpp"
#include "rest/query_sql.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

// What SQLite says it will do for a query, one step a line.
std::string query_plan(database::Connection& conn, const Sql& sql) {
    auto& stmt = conn.prepare("EXPLAIN QUERY PLAN " + sql.text);
    stmt.bind_all(sql.binds);
    std::string plan;
    while (stmt.step()) plan += std::string(stmt.text(3)) + "\n";
    stmt.reset();
    return plan;
}

TEST(ListReads, OneTypeOfDocumentIsReadAndCountedThroughTheTypeIndexes) {
    testing::TempDatabase db;
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    db.add_organisation(*alice.user_id);
    const Table& documents = *find_table("documents");
    ReadPlan list = parse_read(
        documents, {{"select", "*"}, {"type", "eq.Invoice"}, {"order", "created_at.desc"}});
    auto conn = db.db().acquire();
    for (const Sql& sql :
         {select_sql(documents, {"id"}, where_clause(documents, alice, list.filters),
                     order_and_page(list)),
          count_sql(list, alice)}) {
        std::string plan = query_plan(*conn, sql);
        EXPECT_NE(plan.find("INDEX documents_user_type (user_id=? AND type=?)"), std::string::npos)
            << plan;
        EXPECT_NE(plan.find("INDEX documents_org_type (organisation_id=? AND type=?)"),
                  std::string::npos)
            << plan;
    }
}

}  // namespace
}  // namespace corvane::rest
