#pragma once

#include <string>
#include <vector>

#include "database/sqlite.hpp"

namespace corvane::rest {

// A fragment of SQL with its bound values. Only catalogue names are ever written into `text`;
// every value the client sent travels in `binds`.
struct Sql {
    std::string text;
    std::vector<database::Value> binds;

    Sql& operator+=(const Sql& other) {
        text += other.text;
        binds.insert(binds.end(), other.binds.begin(), other.binds.end());
        return *this;
    }
    Sql& operator+=(const std::string& more) {
        text += more;
        return *this;
    }
};

inline std::string identifier(const std::string& name) {
    return "\"" + name + "\"";
}

// The database's own clock, in the form every timestamp column holds.
inline constexpr const char* kNowSql = "(strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')";

}  // namespace corvane::rest
