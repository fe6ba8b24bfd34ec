/*
 * Calls the database functions by name with JSON arguments, as a client would, and checks their
 * results and error codes. Each fixture owns one temporary database, and every call goes through a
 * helper that takes its own connection, so calls can also run side by side. State built by earlier
 * calls matters: the expected numbers depend on how many were drawn before.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "http/api_error.hpp"
#include "rpc/functions.hpp"
#include "temp_database.hpp"

namespace corvane::rpc {
namespace {

TEST(DocumentNumbers, PrefixHyphenAndAtLeastFourDigits) {
    struct Case {
        const char* type;
        const char* prefix;
        long long sequence;
        const char* expected;
    };
    // A blank prefix, whether empty or a single space, falls back to the one for the type. Four
    // digits is a minimum width: 7 becomes 0007, while 12345 keeps all its digits.
    const Case cases[] = {
        {"Quote", "QQ", 1, "QQ-0001"},        {"Invoice", "", 12, "INV-0012"},
        {"Delivery Note", " ", 7, "DN-0007"}, {"Receipt", "", 12345, "REC-12345"},
        {"Quote", "", 3, "QUO-0003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_document_number(c.type, c.prefix, c.sequence), c.expected);
    EXPECT_THROW(format_document_number("Memo", "", 1), ApiError);
}

class Functions : public ::testing::Test {
  protected:
    // The connection is held for this one call, which lets several threads use the helper at once
    // without sharing a connection.
    nlohmann::json call(const Caller& caller, const std::string& name, nlohmann::json arguments) {
        auto conn = db.db().acquire();
        return call_function(*conn, caller, name, arguments);
    }
    testing::TempDatabase db;
};

TEST_F(Functions, NumbersCountPerOwnerScopeAndType) {
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    Caller bob{db.add_user("bob@example.com"), std::nullopt};
    EXPECT_EQ(
        call(alice, "next_document_number", {{"doc_type", "Invoice"}, {"doc_prefix", nullptr}}),
        "INV-0001");
    // The prefix is not part of what is counted: this is Alice's second invoice, so a new prefix
    // continues at 0002. A quote has its own count, and so has Bob.
    EXPECT_EQ(call(alice, "next_document_number", {{"doc_type", "Invoice"}, {"doc_prefix", "AC"}}),
              "AC-0002");
    EXPECT_EQ(call(alice, "next_document_number", {{"doc_type", "Quote"}}), "QUO-0001");
    EXPECT_EQ(call(bob, "next_document_number", {{"doc_type", "Invoice"}}), "INV-0001");
    // Without an organisation the organisation form has nothing to count in.
    EXPECT_THROW(call(alice, "next_document_number_org", {{"doc_type", "Invoice"}}), ApiError);
    // Once the organisation exists its invoices start at 0001, although Alice's personal invoice
    // count already stands at 2.
    auto org = call(alice, "ensure_organisation", {{"p_name", "Alice Ltd"}});
    EXPECT_EQ(
        call(alice, "next_document_number_org", {{"doc_type", "Invoice"}, {"doc_prefix", nullptr}}),
        "INV-0001");
}

TEST_F(Functions, EnsureOrganisationCreatesOnceAndKeepsEmptyNames) {
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    auto first = call(alice, "ensure_organisation", {{"p_name", ""}});
    // The second call returns the existing organisation and ignores the new name, so the stored
    // name below is still empty.
    EXPECT_EQ(call(alice, "ensure_organisation", {{"p_name", "Other"}}), first);
    auto conn = db.db().acquire();
    auto& stmt = conn->prepare(
        "SELECT o.name, m.role, m.status FROM organisations o JOIN organisation_members m ON "
        "m.org_id = o.id");
    // Exactly one joined row means one organisation with one membership; a second organisation
    // with its own member would show up in the later step.
    ASSERT_TRUE(stmt.step());
    EXPECT_EQ(stmt.text(0), "");
    EXPECT_EQ(stmt.text(1), "owner");
    EXPECT_EQ(stmt.text(2), "active");
    EXPECT_FALSE(stmt.step());
    stmt.reset();
}

TEST_F(Functions, UnknownFunctionsArgumentsAndAnonymousCallersAreRefused) {
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    // Turns the outcome into a string to compare. Exceptions other than ApiError are not caught
    // and fail the test.
    auto code = [&](const Caller& caller, const std::string& name, nlohmann::json arguments) {
        try {
            call(caller, name, arguments);
        } catch (const ApiError& error) {
            return error.code;
        }
        return std::string("no error");
    };
    EXPECT_EQ(code(alice, "drop_everything", nlohmann::json::object()), "42883");
    // A surplus argument and a missing one give the same code as an unknown name: a function is
    // found by its name together with its arguments.
    EXPECT_EQ(code(alice, "next_document_number", {{"doc_type", "Invoice"}, {"extra", 1}}),
              "42883");
    EXPECT_EQ(code(alice, "next_document_number", nlohmann::json::object()), "42883");
    EXPECT_EQ(code(Caller{}, "ensure_organisation", {{"p_name", "x"}}), "42501");
}

TEST_F(Functions, ConcurrentCallsNeverShareANumberOrAnOrganisation) {
    Caller alice{db.add_user("alice@example.com"), std::nullopt};
    std::mutex mutex;
    std::set<std::string> numbers, organisations;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                auto number = call(alice, "next_document_number", {{"doc_type", "Receipt"}});
                auto organisation = call(alice, "ensure_organisation", {{"p_name", "A"}});
                // The lock guards only the two sets. Both calls run outside it, so the threads
                // really compete inside the database.
                std::lock_guard lock(mutex);
                numbers.insert(number.get<std::string>());
                organisations.insert(organisation.get<std::string>());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // 8 threads drawing 10 numbers each make 80. A set drops duplicates, so a single number given
    // out twice would leave 79.
    EXPECT_EQ(numbers.size(), 80u);
    EXPECT_EQ(organisations.size(), 1u);
}

}  // namespace
}  // namespace corvane::rpc
