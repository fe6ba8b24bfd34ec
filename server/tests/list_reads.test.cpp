/*
 * Asks SQLite how it would run the SQL built for list reads, and requires the intended indexes to
 * appear in the answer. The queries are built from parsed parameters and a caller, then explained
 * without being run for their rows. A change to the filters or the indexes that loses a lookup
 * fails here.
 */
#include <gtest/gtest.h>

#include "rest/plan.hpp"
#include "rest/query_sql.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

// What SQLite says it will do for a query, one step a line.
std::string query_plan(database::Connection& conn, const Sql& sql) {
    // The values are bound just as for a real run, and the fourth result column holds the readable
    // description of each step.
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
    // The page of rows and the total count are separate statements, so each must find the indexes
    // by itself.
    for (const Sql& sql :
         {select_sql(documents, {"id"}, where_clause(documents, alice, list.filters),
                     order_and_page(list)),
          count_sql(list, alice)}) {
        std::string plan = query_plan(*conn, sql);
        // The search text includes the columns in brackets: an index used for user_id alone, with
        // type checked row by row, would not match. The organisation's index is needed as well,
        // since rows can be visible through either route.
        EXPECT_NE(plan.find("INDEX documents_user_type (user_id=? AND type=?)"), std::string::npos)
            << plan;
        EXPECT_NE(plan.find("INDEX documents_org_type (organisation_id=? AND type=?)"),
                  std::string::npos)
            << plan;
    }
}

TEST(ListReads, OneKindOfHistoryEntryIsReadThroughTheActionIndexes) {
    testing::TempDatabase db;
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    db.add_organisation(*alice.user_id);
    const Table& events = *find_table("document_events");
    ReadPlan reminders =
        parse_read(events, {{"select", "document_id,field"}, {"action", "eq.reminder sent"}});
    auto conn = db.db().acquire();
    std::string plan = query_plan(*conn, select_sql(events, {"document_id", "field"},
                                                    where_clause(events, alice, reminders.filters),
                                                    order_and_page(reminders)));
    // As with documents, both routes to a row must narrow by the action within the index.
    EXPECT_NE(plan.find("INDEX document_events_user_action (user_id=? AND action=?)"),
              std::string::npos)
        << plan;
    EXPECT_NE(plan.find("INDEX document_events_org_action (organisation_id=? AND action=?)"),
              std::string::npos)
        << plan;
}

}  // namespace
}  // namespace corvane::rest
