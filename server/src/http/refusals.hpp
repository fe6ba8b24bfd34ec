#pragma once

#include <string>

namespace corvane::http {

// A whole answer, closing the connection, for a request refused before the HTTP library saw
// it: 400, 408, 413, 414, 431 or 503 (which asks the client to retry in a second).
std::string refusal_answer(int status);

// The message of an error answer that a limit caused.
const char* limit_message(int status);

}  // namespace corvane::http
