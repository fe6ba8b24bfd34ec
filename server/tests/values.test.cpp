/*
 * Checks how request values turn into the form kept in a column, and how JSON text is written and
 * measured. The canonical functions answer refused text with an empty string, whereas json_value
 * throws ApiError, so refusals are asserted in two ways. The case tables print the input that
 * failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "http/api_error.hpp"
#include "http/json_text.hpp"
#include "rest/values.hpp"

namespace corvane::rest {
namespace {

TEST(CanonicalValues, TimestampsBecomeUtcWithMicroseconds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A time without an offset counts as UTC, and missing fraction digits are filled with zeros.
    // Half past one at +02:00 is 23:30 UTC on the day before, which here also moves the year back
    // to 2025.
    const Case cases[] = {
        {"2026-12-15T02:04:38.123456+00:00", "2026-12-15T02:04:38.123456+00:00"},
        {"2026-12-15T02:04:38Z", "2026-12-15T02:04:38.000000+00:00"},
        {"2026-12-15 02:04:38.5", "2026-12-15T02:04:38.500000+00:00"},
        {"2026-01-01T01:30:00+02:00", "2025-12-31T23:30:00.000000+00:00"},
        {"2026-12-15", "2026-12-15T00:00:00.000000+00:00"},
        {"2026-13-01T00:00:00Z", ""},
        {"yesterday", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(canonical_timestamp(c.text), c.expected) << c.text;
}

TEST(CanonicalValues, DatesAndUuids) {
    EXPECT_EQ(canonical_date("2024-02-29"), "2024-02-29");
    // 2024 is a leap year and 2023 is not, so the same day exists only in the first.
    EXPECT_EQ(canonical_date("2023-02-29"), "");
    EXPECT_EQ(canonical_date("2026-12-15T10:00:00Z"), "2026-12-15");
    EXPECT_EQ(canonical_date(""), "");
    EXPECT_EQ(canonical_uuid("0A23780F-70A8-4D03-93FA-3347FABEE60A"),
              "0a23780f-70a8-4d03-93fa-3347fabee60a");
    EXPECT_EQ(canonical_uuid("0a23780f70a84d0393fa3347fabee60a"), "");
}

TEST(JsonValues, AreTypedByTheirColumn) {
    const Column total{"total", ColumnType::Number};
    const Column flag{"track_stock", ColumnType::Boolean};
    const Column name{"name", ColumnType::Text};
    EXPECT_EQ(json_value(total, nlohmann::json(12.5)), database::Value(12.5));
    EXPECT_EQ(json_value(total, nlohmann::json("15")), database::Value(15.0));
    EXPECT_EQ(json_value(flag, nlohmann::json(true)), database::Value(std::int64_t{1}));
    EXPECT_EQ(json_value(name, nlohmann::json(7)), database::Value(std::string("7")));
    EXPECT_TRUE(database::is_null(json_value(name, nlohmann::json(nullptr))));
    EXPECT_THROW(json_value(total, nlohmann::json("abc")), ApiError);
    EXPECT_THROW(json_value(total, nlohmann::json(true)), ApiError);
    // A boolean column keeps true as the integer 1, yet the JSON number 1 is refused for it.
    EXPECT_THROW(json_value(flag, nlohmann::json(1)), ApiError);
    EXPECT_THROW(json_value(name, nlohmann::json::array({1, 2})), ApiError);
    // The length 3 is given because a plain literal would end at its zero byte and arrive as "a".
    EXPECT_THROW(json_value(name, nlohmann::json(std::string("a\0b", 3))), ApiError);
}

TEST(JsonText, NumbersPrintLikeNumericAndStringsEscape) {
    std::string out;
    append_json_number(out, 100.0);
    out += ' ';
    append_json_number(out, 99.99);
    out += ' ';
    // The sum is not exactly 0.3 in binary, so its full digits must be printed to read back as the
    // same number.
    append_json_number(out, 0.1 + 0.2);
    out += ' ';
    append_json_string(out, "a\"b\\c\n\x01");
    EXPECT_EQ(out, R"(100 99.99 0.30000000000000004 "a\"b\\c\n\u0001")");
}

TEST(JsonText, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        const char* text;
        bool too_deep;
    };
    // The limit is 2, which the first case just reaches. In the fifth, the escaped quote keeps the
    // string open, so its brackets do not count. In the sixth, the backslash is itself escaped,
    // the string ends, and the arrays after it reach depth 3.
    const Case cases[] = {
        {R"([{"a":1}])", false},
        {R"([[[1]]])", true},
        {R"({"a":{"b":{}}})", true},
        {R"(["[[[[", "{{{{"])", false},
        {R"(["\"[[[["])", false},
        {R"(["\\", [[1]]])", true},
        {"[[[[[[", true},  // unfinished text is refused before it is parsed
    };
    for (const auto& c : cases) EXPECT_EQ(json_nesting_exceeds(c.text, 2), c.too_deep) << c.text;
}

TEST(JsonValues, ErrorTextsQuoteOnlyTheStartOfARefusedValue) {
    const Column sort_order{"sort_order", ColumnType::Integer};
    const Column date{"date", ColumnType::Date};
    const std::vector<std::pair<const Column*, nlohmann::json>> cases = {
        {&sort_order, std::string(100000, '9') + "x"},
        {&date, std::string(100000, 'd')},
        {&date, nlohmann::json::array({std::string(100000, 'd')})},
        {&date, nlohmann::json::object({{"a", std::string(100000, 'd')}})},
    };
    for (const auto& [column, value] : cases) {
        try {
            json_value(*column, value);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted a value for " << column->name;
        } catch (const ApiError& error) {
            EXPECT_LT(std::string(error.what()).size(), 200u) << error.what();
        }
    }
}

}  // namespace
}  // namespace corvane::rest
