#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "auth/caller.hpp"
#include "database/sqlite.hpp"

namespace corvane::storage {

struct Bucket {
    std::string name;
    std::vector<std::string> content_types;
    std::size_t max_size;
};

const Bucket* find_bucket(const std::string& name);

struct StoredObject {
    std::string content_type;
    std::filesystem::path file;
};

// Uploaded objects: their bytes are files named by an internal id under `objects/`, their names
// and types rows in the database, so a client's path never becomes a file system path.
class ObjectStore {
  public:
    ObjectStore(database::Database& db, std::filesystem::path folder);

    // Stores an object and returns its id; raises ApiError (Storage's codes) when it may not be
    // stored.
    std::string put(const Caller& caller, const std::string& bucket, const std::string& path,
                    const std::string& content_type, const std::string& bytes, bool overwrite);
    std::optional<StoredObject> get(const std::string& bucket, const std::string& path);

  private:
    database::Database& db_;
    std::filesystem::path folder_;
};

}  // namespace corvane::storage
