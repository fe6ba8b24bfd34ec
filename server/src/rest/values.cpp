/*
 * Converts column values between what clients send and what SQLite stores. Text goes through
 * literal_value, which picks a parser by column type; json_value handles JSON nulls, numbers and
 * booleans and passes strings on to literal_value, so both obey the same rules. The canonical_
 * functions give an empty string for input they refuse, and literal_value turns that into a thrown
 * error named after the PostgreSQL type. append_value_json goes the other way, writing a stored
 * value as JSON.
 */
#include "rest/values.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "http/errors.hpp"
#include "http/json_text.hpp"

namespace corvane::rest {

const char* postgres_type_name(ColumnType type) {
    switch (type) {
        case ColumnType::Uuid:
            return "uuid";
        case ColumnType::Number:
            return "numeric";
        case ColumnType::Integer:
            return "integer";
        case ColumnType::Boolean:
            return "boolean";
        case ColumnType::Date:
            return "date";
        case ColumnType::Timestamp:
            return "timestamp with time zone";
        case ColumnType::Text:
            break;
    }
    return "text";
}

namespace {

// Must stay noreturn: json_value ends in a call to it with no return after, and literal_value
// reads its parsed value right after the check. Dates and timestamps get their own error, apart
// from the other types.
[[noreturn]] void invalid(ColumnType type, std::string_view text) {
    bool temporal = type == ColumnType::Date || type == ColumnType::Timestamp;
    // Appended, not concatenated: GCC 12's release build takes `"\"" + string` for an overlapping
    // copy (-Wrestrict, a known false positive).
    std::string shown(1, '"');
    shown += excerpt(text);
    shown += '"';
    throw temporal ? errors::invalid_datetime_format(postgres_type_name(type), shown)
                   : errors::invalid_text_representation(postgres_type_name(type), shown);
}

// Integer columns are PostgreSQL's 32-bit integer; wider numbers are refused, never wrapped.
constexpr double kIntegerMin = -2147483648.0;
constexpr double kIntegerMax = 2147483647.0;

[[noreturn]] void out_of_range(std::string_view text) {
    throw errors::integer_out_of_range(text);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool parse_double(std::string_view text, double& out) {
    text = trim(text);
    // from_chars takes no leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, which refuses 12abc, and the finite check refuses inf and
    // nan, which from_chars accepts.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

bool parse_boolean(std::string_view text, bool& out) {
    std::string lower;
    for (char c : trim(text))
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on" ||
        lower == "1") {
        out = true;
        return true;
    }
    if (lower == "false" || lower == "f" || lower == "no" || lower == "n" || lower == "off" ||
        lower == "0") {
        out = false;
        return true;
    }
    return false;
}

// Reads exactly count digits and checks the length itself, so callers may pass a position past the
// end. On failure out may hold a partial number.
bool digits(std::string_view s, std::size_t from, std::size_t count, int& out) {
    if (from + count > s.size()) return false;
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Looks only at the first ten characters; what follows is for the caller to judge. The month is
// checked before days_in_month, which uses it as an array index.
bool parse_date_part(std::string_view s, int& y, int& m, int& d) {
    return s.size() >= 10 && digits(s, 0, 4, y) && s[4] == '-' && digits(s, 5, 2, m) &&
           s[7] == '-' && digits(s, 8, 2, d) && m >= 1 && m <= 12 && d >= 1 &&
           d <= days_in_month(y, m);
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
long long days_from_civil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year. 1970-01-01 becomes
    // year 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // belongs to era -1 with yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

void civil_from_days(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<int>(z - era * 146097);
    // The corrections take out leap days so that the last day of a cycle stays in its year: for
    // doe 146096 this is (146096 - 100 + 4 - 1) / 365 = 399, where leaving out the last term would
    // give 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

}  // namespace

// Takes only the 36-character form with dashes at the four fixed places, and lowercases it so that
// one id has one spelling when compared as text. Surrounding spaces are not trimmed.
std::string canonical_uuid(std::string_view text) {
    if (text.size() != 36) return {};
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? out[i] != '-' : !std::isxdigit(static_cast<unsigned char>(out[i]))) return {};
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    }
    return out;
}

std::string canonical_date(std::string_view text) {
    text = trim(text);
    int y, m, d;
    if (!parse_date_part(text, y, m, d)) return {};
    // A timestamp is accepted for a date, as PostgreSQL does, and keeps its calendar day.
    if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return {};
    // The time part must be valid even though it is dropped. The day is kept as written, not moved
    // to UTC: 2024-03-01T00:30+02:00 stays 2024-03-01, though its UTC day is 2024-02-29.
    if (text.size() > 10 && canonical_timestamp(text).empty()) return {};
    return std::string(text.substr(0, 10));
}

// Gives the moment in UTC with six fractional digits, the same form kNowSql produces. A missing
// time means midnight and a missing offset means UTC, so 2024-03-01T00:30:00.5+02:00 becomes
// 2024-02-29T22:30:00.500000+00:00.
std::string canonical_timestamp(std::string_view text) {
    text = trim(text);
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!parse_date_part(text, y, mo, d)) return {};
    std::size_t i = 10;
    long long micros = 0;
    int offset_minutes = 0;
    if (i < text.size()) {
        if (text[i] != 'T' && text[i] != ' ') return {};
        if (!digits(text, i + 1, 2, h) || text.size() < i + 6 || text[i + 3] != ':' ||
            !digits(text, i + 4, 2, mi))
            return {};
        i += 6;
        if (i < text.size() && text[i] == ':') {
            if (!digits(text, i + 1, 2, s)) return {};
            i += 3;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            int scale = 100000;
            std::size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // The first digit is worth 100000 microseconds, so .5 gives 500000. After six
                // digits scale is 0 and further digits are cut off, not rounded.
                if (scale > 0) micros += (text[i] - '0') * scale;
                scale /= 10;
                ++i;
            }
            if (i == start) return {};
        }
        if (i < text.size()) {
            if (text[i] == 'Z' || text[i] == 'z') {
                ++i;
            } else if (text[i] == '+' || text[i] == '-') {
                int sign = text[i] == '-' ? -1 : 1;
                int oh = 0, om = 0;
                if (!digits(text, i + 1, 2, oh)) return {};
                i += 3;
                if (i < text.size() && text[i] == ':') ++i;
                if (i < text.size()) {
                    if (!digits(text, i, 2, om)) return {};
                    i += 2;
                }
                // The offset is how far local time is ahead of UTC, so it is subtracted below:
                // -05:30 gives -330 and moves the time 330 minutes later.
                offset_minutes = sign * (oh * 60 + om);
            }
        }
        // Refuses leftover text as well as times out of range. Second 60 is let through for leap
        // seconds and rolls over: 23:59:60 becomes 00:00:00 of the next day.
        if (i != text.size() || h > 23 || mi > 59 || s > 60) return {};
    }
    long long seconds =
        days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - offset_minutes * 60LL;
    // Rounds down for moments before 1970, so that rest stays within 0 to 86399: -1 second gives
    // day -1 and rest 86399, which is 1969-12-31T23:59:59.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long rest = seconds - days * 86400;
    civil_from_days(days, y, mo, d);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%06lld+00:00", y, mo,
                  d, rest / 3600, rest / 60 % 60, rest % 60, micros);
    return buffer;
}

database::Value literal_value(const Column& column, std::string_view text) {
    switch (column.type) {
        case ColumnType::Number: {
            double v;
            if (!parse_double(text, v)) invalid(column.type, text);
            return v;
        }
        case ColumnType::Integer: {
            double v;
            // Whole numbers in any notation pass, so 5.0 and 1e3 are accepted and 5.5 is not.
            if (!parse_double(text, v) || v != std::trunc(v)) {
                // Digits too many for a double are still a number, only too large.
                std::string_view digits = trim(text);
                if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
                    digits.remove_prefix(1);
                bool all_digits = !digits.empty() &&
                                  digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (all_digits) out_of_range(text);
                invalid(column.type, text);
            }
            // Checked before the cast, since converting a double too large for the integer type is
            // undefined.
            if (v < kIntegerMin || v > kIntegerMax) out_of_range(text);
            return static_cast<std::int64_t>(v);
        }
        case ColumnType::Boolean: {
            bool v;
            if (!parse_boolean(text, v)) invalid(column.type, text);
            return static_cast<std::int64_t>(v);
        }
        case ColumnType::Uuid: {
            auto v = canonical_uuid(text);
            if (v.empty()) invalid(column.type, text);
            return v;
        }
        case ColumnType::Date: {
            auto v = canonical_date(text);
            if (v.empty()) invalid(column.type, text);
            return v;
        }
        case ColumnType::Timestamp: {
            auto v = canonical_timestamp(text);
            if (v.empty()) invalid(column.type, text);
            return v;
        }
        case ColumnType::Text:
            break;
    }
    // Text is kept exactly as sent, without trimming.
    return std::string(text);
}

database::Value json_value(const Column& column, const nlohmann::json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.find('\0') != std::string::npos) {
            throw errors::untranslatable_character();
        }
        return literal_value(column, s);
    }
    switch (column.type) {
        case ColumnType::Number:
            if (value.is_number()) return value.get<double>();
            break;
        case ColumnType::Integer:
            // Going through the JSON text applies the same whole-number and range checks as for
            // strings.
            if (value.is_number()) return literal_value(column, value.dump());
            break;
        case ColumnType::Boolean:
            // Only true and false count here: the JSON number 1 is refused, though the string "1"
            // is accepted through literal_value.
            if (value.is_boolean()) return static_cast<std::int64_t>(value.get<bool>());
            break;
        case ColumnType::Text:
            // A number or boolean given for text is kept as its JSON text, as PostgreSQL does;
            // objects and arrays are refused (no column of ours holds JSON).
            if (value.is_number() || value.is_boolean()) return value.dump();
            throw errors::invalid_text_representation("text", "a JSON object or array");
        default:
            break;
    }
    invalid(column.type, value_excerpt(value));
}

void append_value_json(std::string& out, ColumnType type, const database::Statement& row,
                       int index) {
    // Tested first because SQLite reads a NULL as 0 or empty text, which would pass for a real
    // value.
    if (row.is_null(index)) {
        out += "null";
        return;
    }
    switch (type) {
        case ColumnType::Number:
            append_json_number(out, row.real(index));
            return;
        case ColumnType::Integer: {
            char buffer[24];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, row.integer(index));
            out.append(buffer, r.ptr);
            return;
        }
        case ColumnType::Boolean:
            out += row.integer(index) ? "true" : "false";
            return;
        default:
            append_json_string(out, row.text(index));
    }
}

}  // namespace corvane::rest
