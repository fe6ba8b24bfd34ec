#pragma once

#include <optional>
#include <string>

namespace corvane {

// Who is making a request, as proven by the bearer token: a signed-in user, or the anonymous
// role of the public API key.
struct Caller {
    std::optional<std::string> user_id;
    std::optional<std::string> session_id;

    bool signed_in() const { return user_id.has_value(); }
};

}  // namespace corvane
