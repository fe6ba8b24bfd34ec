#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::testing {

// A migrated database in a folder of its own, removed afterwards.
class TempDatabase {
  public:
    TempDatabase();
    ~TempDatabase();
    database::Database& db() { return *db_; }

    std::string add_user(const std::string& email);
    std::string add_organisation(const std::string& member);

  private:
    std::filesystem::path folder_;
    std::unique_ptr<database::Database> db_;
};

}  // namespace corvane::testing
