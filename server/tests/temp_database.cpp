/*
 * Builds a throwaway database in a randomly named temporary folder and adds rows for tests. The
 * constructor migrates the schema before it loads the REST catalogue, both over one connection.
 * The add methods return the id that the database gave the new row, so a user's id can be passed
 * on as the member of an organisation.
 */
#include "temp_database.hpp"

#include <random>

#include "database/migrations.hpp"
#include "rest/schema.hpp"

namespace corvane::testing {

TempDatabase::TempDatabase() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("corvane-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    db_ = std::make_unique<database::Database>((folder_ / "test.db").string());
    auto conn = db_->acquire();
    database::migrate(*conn);
    rest::load_catalogue(*conn);
}

TempDatabase::~TempDatabase() {
    // The database must close first: its file lies in the folder that is removed next.
    db_.reset();
    std::filesystem::remove_all(folder_);
}

std::string TempDatabase::add_user(const std::string& email) {
    auto conn = db_->acquire();
    auto& insert = conn->prepare("INSERT INTO auth_users (email) VALUES (?) RETURNING id");
    insert.bind(1, email);
    insert.step();
    // Copied before the reset, which ends the row that the text belongs to.
    std::string id(insert.text(0));
    insert.reset();
    return id;
}

std::string TempDatabase::add_organisation(const std::string& member) {
    auto conn = db_->acquire();
    auto& org = conn->prepare("INSERT INTO organisations (name) VALUES ('Org') RETURNING id");
    org.step();
    std::string id(org.text(0));
    org.reset();
    auto& membership = conn->prepare(
        "INSERT INTO organisation_members (org_id, user_id, status) VALUES (?, ?, 'active')");
    membership.bind(1, id);
    membership.bind(2, member);
    membership.step();
    membership.reset();
    return id;
}

}  // namespace corvane::testing
