/*
 * Renders single values as JSON text and guards against JSON that is nested too deep or too long
 * to quote. The append functions add to the caller's string directly and build no JSON tree.
 * json_nesting_exceeds looks at raw text ahead of a parser, and the excerpt functions shorten a
 * value for use in a message. None of them keeps state between calls.
 */
#include "http/json_text.hpp"

#include <charconv>
#include <cmath>

namespace corvane {

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
        // characters. Plain bytes are copied as one run when an escape or the end is reached.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run_start, i - run_start));
        run_start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xf]);
        }
    }
    out.append(text.substr(run_start));
    out.push_back('"');
}

void append_json_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::to_chars_result result;
    // In the shortest form 100000 would come out as 1e+05. Below 1e15 the cast to an integer is
    // exact and prints plain digits; minus zero becomes 0.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    out.append(buffer, result.ptr);
}

bool json_nesting_exceeds(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[[ is stopped at its third bracket.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::string excerpt(std::string_view text) {
    // Counted in bytes, so the cut may fall inside a multi-byte character.
    constexpr std::size_t kShown = 64;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

std::string value_excerpt(const nlohmann::json& value) {
    if (value.is_array()) return "[...]";
    if (value.is_object()) return "{...}";
    if (value.is_string()) return excerpt(value.get_ref<const std::string&>());
    return value.dump();
}

}  // namespace corvane
