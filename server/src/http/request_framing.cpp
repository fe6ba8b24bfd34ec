/*
 * Finds the end of an HTTP request in a growing buffer, reading no more than its framing. scan
 * first looks for the end of the head; read_head then settles how the body is delimited, and later
 * calls go straight to the length check or the chunk walk. scanned_ carries the position between
 * calls, so the caller must pass the same bytes from the same start, with new ones appended. Bytes
 * after a complete request are left alone, and the returned length tells where they begin.
 */
#include "http/request_framing.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

namespace corvane::http {

namespace {

using Verdict = RequestFraming::Verdict;

// A chunk-size line holds a hexadecimal number and perhaps extensions that nobody sends.
constexpr std::size_t kMaxChunkLine = 1024;

constexpr Verdict incomplete() {
    return {Verdict::Incomplete};
}
constexpr Verdict refused(int status) {
    return {Verdict::Refused, static_cast<std::size_t>(status)};
}

std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The value of a header line named `name`, or nothing.
bool header_value(std::string_view line, std::string_view name, std::string_view& value) {
    // The length test comes first because it keeps the index of the colon inside the line.
    if (line.size() <= name.size() || line[name.size()] != ':' ||
        !same_text(line.substr(0, name.size()), name)) {
        return false;
    }
    value = trimmed(line.substr(name.size() + 1));
    return true;
}

// A number of digits in `base`, or false when it is empty, holds anything else or overflows.
bool parse_size(std::string_view digits, int base, std::size_t& number) {
    if (digits.empty()) return false;
    number = 0;
    for (char c : digits) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : -1;
        if (digit < 0) return false;
        // Tested before multiplying: an unsigned overflow would wrap to a small number and put the
        // end of the request in the wrong place.
        if (number > (std::numeric_limits<std::size_t>::max() - digit) / base) return false;
        number = number * base + digit;
    }
    return true;
}

}  // namespace

Verdict RequestFraming::scan(std::string_view bytes) {
    if (head_length_ == 0) {
        auto head = scan_head(bytes);
        if (head.kind != Verdict::Complete) return head;
    }
    switch (body_) {
        case Body::None:
            return {Verdict::Complete, head_length_};
        case Body::Length:
            // The head lies wholly within the bytes by now, so the subtraction cannot wrap.
            if (bytes.size() - head_length_ < body_length_) return incomplete();
            return {Verdict::Complete, head_length_ + body_length_};
        default:
            return scan_chunks(bytes);
    }
}

Verdict RequestFraming::scan_head(std::string_view bytes) {
    auto end = bytes.find("\r\n\r\n", scanned_);
    if (end != std::string_view::npos && end + 4 <= max_head_) {
        head_length_ = end + 4;
        scanned_ = head_length_;
        return read_head(bytes.substr(0, head_length_));
    }
    if (end != std::string_view::npos || bytes.size() >= max_head_) {
        // Without any line end, find returns npos, which is also greater than kMaxHeadLine, so an
        // endless request line gets 414. If the first line has an acceptable length, the headers
        // are what is too large, hence 431.
        return refused(bytes.find("\r\n") > kMaxHeadLine ? 414 : 431);
    }
    // The last three bytes may be the start of the closing \r\n\r\n, so the next search includes
    // them: after 100 bytes it resumes at 97.
    scanned_ = bytes.size() - std::min<std::size_t>(bytes.size(), 3);
    return incomplete();
}

Verdict RequestFraming::read_head(std::string_view head) {
    bool has_length = false;
    bool chunked = false;
    bool first = true;
    // The head ends in two line ends; stopping two bytes short of its size leaves out the empty
    // line.
    for (std::size_t start = 0; start + 2 < head.size(); first = false) {
        auto end = head.find("\r\n", start);
        auto line = head.substr(start, end - start);
        start = end + 2;
        if (line.size() > kMaxHeadLine) return refused(first ? 414 : 431);
        std::string_view value;
        if (header_value(line, "content-length", value)) {
            std::size_t length = 0;
            // A repeated length is accepted only when it equals the earlier one.
            if (!parse_size(value, 10, length) || (has_length && length != body_length_)) {
                return refused(400);
            }
            has_length = true;
            body_length_ = length;
        } else if (header_value(line, "transfer-encoding", value)) {
            // Only plain chunks are read; anything else could be framed differently by a
            // proxy in front and smuggle a second request in the body.
            if (chunked || !same_text(value, "chunked")) return refused(400);
            chunked = true;
        } else if (header_value(line, "expect", value)) {
            expects_continue_ = same_text(value, "100-continue");
        }
    }
    if (chunked) {
        body_ = Body::Chunked;
        // From here on the field sums the chunk sizes, so a declared length must not remain in it.
        body_length_ = 0;
    } else if (has_length) {
        if (body_length_ > max_body_) return refused(413);
        body_ = Body::Length;
    } else {
        // A request that declares no body has none, whatever its method.
        body_ = Body::None;
    }
    return {Verdict::Complete, head_length_};
}

// Walks as many whole chunks as have arrived. With scanned_ at 0, the bytes
// 5\r\nhello\r\n0\r\n\r\n have their first line end at 1, so next is 1 + 2 + 5 + 2 = 10; the last
// chunk's line ends at 11, and the request is complete at 15.
Verdict RequestFraming::scan_chunks(std::string_view bytes) {
    for (;;) {
        auto line_end = bytes.find("\r\n", scanned_);
        if (line_end == std::string_view::npos) {
            return bytes.size() - scanned_ > kMaxChunkLine ? refused(400) : incomplete();
        }
        auto line = bytes.substr(scanned_, line_end - scanned_);
        std::size_t size = 0;
        if (line.size() > kMaxChunkLine ||
            !parse_size(trimmed(line.substr(0, line.find(';'))), 16, size)) {
            return refused(400);
        }
        // The sum never exceeds max_body_, so this subtraction cannot wrap, whereas adding a huge
        // size to the sum could. It also bounds the size before next is computed from it.
        if (size > max_body_ - body_length_) return refused(413);
        // The chunk, then the line end that closes it; after the last (empty) chunk, the empty
        // line that ends the request.
        auto next = line_end + 2 + size + 2;
        // scanned_ stays at the size line, which is read again once more bytes have come.
        if (bytes.size() < next) return incomplete();
        if (bytes.substr(next - 2, 2) != "\r\n") return refused(400);
        scanned_ = next;
        body_length_ += size;
        if (size == 0) return {Verdict::Complete, next};
    }
}

}  // namespace corvane::http
