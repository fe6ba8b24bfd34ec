/*
 * Parses select lists, filters and whole query strings against the documents table, and checks the
 * resulting plans or the error codes. No query is run; the temporary database is there to supply
 * the table descriptions. Refusals are compared by code, because the code tells an unknown column,
 * a malformed expression and a badly typed value apart.
 */
#include <gtest/gtest.h>

#include "http/api_error.hpp"
#include "rest/plan.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

// The static database is built on the first call, before the table is looked up, and is then kept
// for the rest of the run. Tests must go through this function so that the descriptions exist.
const Table& documents() {
    static const testing::TempDatabase described;  // the tables are read from its catalogue
    return *find_table("documents");
}

// Gives the code of the ApiError raised by the action, or a fixed text when nothing is thrown, so
// that an unexpected success shows up as a plain mismatch.
std::string error_code(const std::function<void()>& action) {
    try {
        action();
    } catch (const ApiError& error) {
        return error.code;
    }
    return "no error";
}

TEST(SelectParsing, StarExpandsToEveryColumnInTableOrder) {
    auto fields = parse_select(documents(), "*");
    ASSERT_EQ(fields.size(), documents().columns.size());
    EXPECT_EQ(fields.front().alias, "id");
    EXPECT_EQ(fields.back().alias, "issued_at");
}

TEST(SelectParsing, AliasesColumnsAndEmbedsChildrenAndParents) {
    // Spaces around a field are dropped, and a name before the colon becomes the alias. The four
    // fields are two columns and two embeds.
    auto fields = parse_select(documents(),
                               "id, total:total , items:document_items(name,price), clients(name)");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1].alias, "total");
    ASSERT_TRUE(fields[2].embed);
    EXPECT_EQ(fields[2].alias, "items");
    // The direction follows from which table holds the key. Items point at the document through
    // document_id, so there are many; the document points at its client through client_id, so
    // there is one.
    EXPECT_TRUE(fields[2].embed->to_many);
    EXPECT_EQ(fields[2].embed->foreign_column, "document_id");
    EXPECT_EQ(fields[2].embed->fields.size(), 2u);
    ASSERT_TRUE(fields[3].embed);
    EXPECT_FALSE(fields[3].embed->to_many);
    EXPECT_EQ(fields[3].embed->local_column, "client_id");
}

TEST(SelectParsing, RefusesWhatTheSchemaDoesNotHave) {
    EXPECT_EQ(error_code([] { parse_select(documents(), "id,secret"); }), "42703");
    // A relationship the schema lacks has its own code, distinct from an unknown column. The next
    // case lacks its closing bracket and is a syntax error.
    EXPECT_EQ(error_code([] { parse_select(documents(), "*,products(*)"); }), "PGRST200");
    EXPECT_EQ(error_code([] { parse_select(documents(), "*,items:document_items(*"); }),
              "PGRST100");
    // Identifiers never reach SQL unchecked, however they are dressed up.
    EXPECT_EQ(error_code([] { parse_select(documents(), "id;drop table documents"); }), "42703");
}

TEST(SelectParsing, EmbedsNestTwoLevelsAtMost) {
    // The items are the first level and the documents inside them the second. One more embed
    // inside those, as in the next case, is refused.
    const std::string two_levels = "id,items:document_items(id,documents(id))";
    EXPECT_NO_THROW(parse_select(documents(), two_levels));
    EXPECT_EQ(error_code([&] {
                  parse_select(documents(),
                               "id,items:document_items(id,documents(id,items:"
                               "document_items(id)))");
              }),
              "PGRST100");
    // Deeper still is refused by the same rule, without first walking every level.
    std::string deep = "id";
    // Each round wraps the text in two more embeds, so the result is 4000 levels deep.
    for (int i = 0; i < 2000; ++i) deep = "id,items:document_items(id,documents(" + deep + "))";
    EXPECT_EQ(error_code([&] { parse_select(documents(), deep); }), "PGRST100");
}

TEST(FilterParsing, ReadsOperatorsAndTypesTheirValues) {
    struct Case {
        std::string column, text;
        Operator op;
        bool negated;
        std::vector<database::Value> values;
    };
    // Values take the type of their column, so those for total become doubles. Only the operator
    // and a leading not are split off at dots, which leaves a.b whole. Quotes protect the comma
    // inside a list entry, and is.null keeps the word null as text.
    const std::vector<Case> cases = {
        {"type", "eq.Invoice", Operator::Eq, false, {std::string("Invoice")}},
        {"total", "gte.99.5", Operator::Gte, false, {99.5}},
        {"total", "not.lt.0", Operator::Lt, true, {0.0}},
        {"status",
         "in.(draft,\"sent, again\",paid)",
         Operator::In,
         false,
         {std::string("draft"), std::string("sent, again"), std::string("paid")}},
        {"due_date", "is.null", Operator::Is, false, {std::string("null")}},
        {"subject", "neq.a.b", Operator::Neq, false, {std::string("a.b")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column + "=" + c.text);
        auto filter = parse_filter(documents(), c.column, c.text);
        EXPECT_EQ(filter.op, c.op);
        EXPECT_EQ(filter.negated, c.negated);
        EXPECT_EQ(filter.values, c.values);
    }
}

TEST(FilterParsing, RefusesBadOperatorsColumnsAndValues) {
    EXPECT_EQ(error_code([] { parse_filter(documents(), "type", "like_ish.x"); }), "PGRST100");
    EXPECT_EQ(error_code([] { parse_filter(documents(), "nope", "eq.1"); }), "42703");
    // The code depends on the column's kind: abc is no number and 1 is no uuid, while 2026-02-30
    // has the shape of a date but names no real day.
    EXPECT_EQ(error_code([] { parse_filter(documents(), "total", "eq.abc"); }), "22P02");
    EXPECT_EQ(error_code([] { parse_filter(documents(), "id", "eq.1"); }), "22P02");
    EXPECT_EQ(error_code([] { parse_filter(documents(), "date", "eq.2026-02-30"); }), "22007");
    EXPECT_EQ(error_code([] { parse_filter(documents(), "status", "is.maybe"); }), "PGRST100");
}

TEST(ReadPlanning, CollectsOrderLimitOffsetAndFilters) {
    QueryParams params = {{"select", "id"},
                          {"order", "created_at.desc,document_number.asc.nullsfirst"},
                          {"limit", "10"},
                          {"offset", "20"},
                          {"type", "eq.Quote"}};
    auto plan = parse_read(documents(), params);
    ASSERT_EQ(plan.order.size(), 2u);
    EXPECT_TRUE(plan.order[0].descending);
    // Where nulls go stays unset unless the request says so, which keeps "not given" distinct from
    // an explicit choice.
    EXPECT_FALSE(plan.order[0].nulls_first.has_value());
    EXPECT_EQ(plan.order[1].nulls_first, true);
    EXPECT_EQ(plan.limit, 10);
    EXPECT_EQ(plan.offset, 20);
    // The keys select, order, limit and offset are taken as instructions, which leaves type as the
    // one filter.
    ASSERT_EQ(plan.filters.size(), 1u);
    EXPECT_EQ(error_code([&] { parse_read(documents(), {{"limit", "-1"}}); }), "PGRST100");
    EXPECT_EQ(error_code([&] {
                  parse_read(documents(), {{"order", "total.sideways"}});
              }),
              "PGRST100");
}

}  // namespace
}  // namespace corvane::rest
