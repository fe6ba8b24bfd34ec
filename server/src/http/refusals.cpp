/*
 * Builds the answer and the message for a refused request from one constant table, in which a
 * status needs its row before refusal_answer can be given it.
 */
#include "http/refusals.hpp"

namespace corvane::http {

namespace {

struct Refusal {
    int status;
    const char* reason;
    // Goes into the JSON body unescaped, so it must hold no quote, backslash or control character.
    const char* message;
};

constexpr Refusal kRefusals[] = {
    {400, "Bad Request", "The request could not be read"},
    {408, "Request Timeout", "The request did not arrive in time"},
    {413, "Payload Too Large", "The request body is too large"},
    {414, "URI Too Long", "The request line is too long"},
    {431, "Request Header Fields Too Large", "The request headers are too large"},
    {503, "Service Unavailable", "The server is busy; try again shortly"},
};

const Refusal* find_refusal(int status) {
    for (const auto& refusal : kRefusals) {
        if (refusal.status == status) return &refusal;
    }
    return nullptr;
}

}  // namespace

std::string refusal_answer(int status) {
    const Refusal& refusal = *find_refusal(status);
    std::string body = std::string(R"({"message":")") + refusal.message + "\"}";
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + refusal.reason + "\r\n";
    text += "Content-Type: application/json; charset=utf-8\r\n";
    if (status == 503) text += "Retry-After: 1\r\n";
    // The length counts the bytes of the JSON body: for 400, 12 before the message, 29 in it and 2
    // after it make 43.
    text += "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return text + body;
}

const char* limit_message(int status) {
    const Refusal* refusal = find_refusal(status);
    // A status without a row gets a general message here.
    return refusal ? refusal->message : "Request refused";
}

}  // namespace corvane::http
