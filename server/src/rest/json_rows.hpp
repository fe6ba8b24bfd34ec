#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rest/plan.hpp"

namespace corvane::rest {

// Writing selected rows as JSON text, member by member in the order the client asked for.

// What one read may answer, in bytes of JSON. The largest read the application makes, every
// document with its items, stays far below it; embeds that repeat rows could otherwise grow an
// answer until memory runs out.
class AnswerBudget {
  public:
    static constexpr std::size_t kMaxBytes = 256 * 1024 * 1024;
    void spend(std::size_t bytes);

  private:
    std::size_t left_ = kMaxBytes;
};

// The rows of an answer as one JSON array, kept in pieces of about kPieceBytes: an answer of
// megabytes is written once, never copied to make room as it grows, and sent piece by piece.
class Rows {
  public:
    static constexpr std::size_t kPieceBytes = 256 * 1024;

    Rows() = default;
    Rows(Rows&&) = default;
    Rows& operator=(Rows&&) = default;
    ~Rows();

    // The text the next row is to be appended to, its separator already written.
    std::string& next_row();
    std::size_t count() const { return count_; }
    // The array's text in order: "[", the rows' pieces, "]".
    std::vector<std::string_view> parts() const;
    std::size_t size() const;
    std::string text() const;
    // The only row as a JSON object; valid when count is 1.
    std::string single() const;

  private:
    std::vector<std::string> pieces_;
    std::size_t count_ = 0;
};

// The columns a row's members are read from (each selected once), and per member its name,
// already written as a JSON key, and where its value comes from.
struct RowLayout {
    struct Member {
        int column;
        ColumnType type;
        std::string key;
        const Embed* embed;  // the related rows, joined on `column`
    };
    std::vector<std::string> columns;
    std::vector<Member> members;
    std::size_t embed_count = 0;

    explicit RowLayout(const std::vector<Field>& fields);
    // The index of a column in `columns`, added when not yet there.
    int column_index(const std::string& name);
};

// Appends the row the statement is on to `out`. At each embedded member, where its value is to
// go, the position in `out` is added to `cuts` and the value the related rows are joined on to
// `join_keys` ("" for none). Answers the bytes written.
std::size_t write_row(std::string& out, const RowLayout& layout, const database::Statement& row,
                      std::vector<std::size_t>& cuts, std::vector<std::string>& join_keys);

// Appends an embedded member's value: its related rows (null when there are none), as a list or
// as the one parent object.
void write_embedded(std::string& out, const Embed& embed, const std::vector<std::string>* related,
                    AnswerBudget& budget);

}  // namespace corvane::rest
