/*
 * Runs inserts, reads, updates and deletes as different callers, and checks which rows each may
 * see or change. Alice and Bob each start with an organisation of their own, while the anonymous
 * caller has no user id. Reads and changes outside a caller's reach simply find nothing, whereas a
 * write that would give a row a forbidden owner raises an error.
 */
#include <gtest/gtest.h>

#include "http/api_error.hpp"
#include "rest/execute.hpp"
#include "rest/policy.hpp"
#include "temp_database.hpp"

namespace corvane::rest {
namespace {

class Policies : public ::testing::Test {
  protected:
    void SetUp() override {
        alice = Caller{db.add_user("alice@example.com"), std::nullopt};
        bob = Caller{db.add_user("bob@example.com"), std::nullopt};
        alice_org = db.add_organisation(*alice.user_id);
        bob_org = db.add_organisation(*bob.user_id);
    }

    // Returns the id of the new row, which later steps use to refer to it. The connection is given
    // up on return, before the caller takes another.
    std::string insert(const Caller& caller, const char* table, nlohmann::json row) {
        auto conn = db.db().acquire();
        return insert_rows(*conn, *find_table(table), caller, row, {}).at(0);
    }

    // Sorting by name gives the rows a fixed order, so the JSON text can be compared as a whole.
    std::string visible_names(const Caller& caller, const char* table) {
        auto conn = db.db().acquire();
        ReadPlan plan = parse_read(*find_table(table), {{"select", "name"}, {"order", "name"}});
        return read_rows(*conn, plan, caller).text();
    }

    testing::TempDatabase db;
    Caller alice, bob, anonymous;
    std::string alice_org, bob_org;
};

TEST_F(Policies, RowsAreSeenByTheirOwnerAndTheirOrganisationOnly) {
    // Alice's row names no organisation and is visible to her as its owner. Bob's names his, which
    // is what lets a colleague see it later.
    insert(alice, "clients", {{"name", "Alice's"}});
    insert(bob, "clients", {{"name", "Bob's"}, {"organisation_id", bob_org}});
    EXPECT_EQ(visible_names(alice, "clients"), R"([{"name":"Alice's"}])");
    EXPECT_EQ(visible_names(bob, "clients"), R"([{"name":"Bob's"}])");
    EXPECT_EQ(visible_names(anonymous, "clients"), "[]");

    // A colleague who joins Bob's organisation sees its rows, and only while active.
    Caller carol{db.add_user("carol@example.com"), std::nullopt};
    {
        auto conn = db.db().acquire();
        conn->exec("INSERT INTO organisation_members (org_id, user_id, status) VALUES ('" +
                   bob_org + "', '" + *carol.user_id + "', 'invited')");
    }
    // Having a membership row is not enough: while the status is invited, Carol sees nothing.
    EXPECT_EQ(visible_names(carol, "clients"), "[]");
    {
        auto conn = db.db().acquire();
        conn->exec("UPDATE organisation_members SET status = 'active' WHERE user_id = '" +
                   *carol.user_id + "'");
    }
    EXPECT_EQ(visible_names(carol, "clients"), R"([{"name":"Bob's"}])");
}

TEST_F(Policies, NewRowsMayNameOnlyTheCallerAndTheCallersOrganisations) {
    // True only for the permission code 42501, so a row turned away for some other reason, such as
    // a bad column, does not pass as a policy refusal.
    auto refused = [&](const Caller& caller, const char* table, nlohmann::json row) {
        try {
            insert(caller, table, row);
        } catch (const ApiError& error) {
            return error.code == "42501";
        }
        return false;
    };
    EXPECT_TRUE(refused(alice, "clients", {{"name", "x"}, {"user_id", *bob.user_id}}));
    EXPECT_TRUE(refused(alice, "clients", {{"name", "x"}, {"organisation_id", bob_org}}));
    EXPECT_TRUE(refused(anonymous, "clients", {{"name", "x"}}));
    // Organisations cannot be inserted directly, even by a signed-in user.
    EXPECT_TRUE(refused(alice, "organisations", {{"name", "mine now"}}));
    // An item names no owner here; the right to add it comes from its document. The same
    // document_id is therefore refused for Alice and accepted for Bob.
    auto bobs_document = insert(bob, "documents", {{"type", "Quote"}});
    EXPECT_TRUE(refused(alice, "document_items", {{"document_id", bobs_document}, {"name", "x"}}));
    EXPECT_FALSE(refused(alice, "clients", {{"name", "ok"}, {"organisation_id", alice_org}}));
    EXPECT_FALSE(
        refused(bob, "document_items", {{"document_id", bobs_document}, {"name", "line"}}));
}

TEST_F(Policies, UpdatesAndDeletesReachOnlyVisibleRows) {
    auto bobs = insert(bob, "clients", {{"name", "Bob's"}});
    auto conn = db.db().acquire();
    const Table& clients = *find_table("clients");
    auto by_id = parse_filters(clients, {{"id", "eq." + bobs}});
    // A row the caller cannot see is left out of the match, so the result is empty and no error
    // reveals that the id exists.
    EXPECT_TRUE(update_rows(*conn, clients, alice, by_id, {{"name", "Stolen"}}).empty());
    EXPECT_TRUE(delete_rows(*conn, clients, alice, by_id).empty());
    // Bob can reach this row, but the changed row must still satisfy the policy, so handing it to
    // Alice throws.
    EXPECT_THROW(update_rows(*conn, clients, bob, by_id, {{"user_id", *alice.user_id}}), ApiError);
    // One updated row also shows that Alice's delete left it in place.
    EXPECT_EQ(update_rows(*conn, clients, bob, by_id, {{"name", "Bob Ltd"}}).size(), 1u);
}

}  // namespace
}  // namespace corvane::rest
