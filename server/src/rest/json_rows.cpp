/*
 * Builds the JSON text of an answer in large pieces and keeps its size within a budget. A layout
 * maps the wanted fields to query columns; each row is written by it, with the places of embeds
 * noted and filled in later once the related rows are known. Finished rows can be sent as parts
 * without being joined. When an answer is destroyed, its large pieces go to a pool that is shared
 * between threads under a mutex.
 */
#include "rest/json_rows.hpp"

#include <mutex>

#include "http/errors.hpp"
#include "http/json_text.hpp"
#include "rest/values.hpp"

namespace corvane::rest {

void AnswerBudget::spend(std::size_t bytes) {
    // Compared before subtracting, so the remainder cannot drop below zero.
    if (bytes > left_) throw errors::answer_too_large(kMaxBytes);
    left_ -= bytes;
}

namespace {

// Full pieces of earlier answers, kept with their memory: every page of a fresh piece is faulted
// in on its first write, which cost a large read more than copying its rows did.
class KeptPieces {
  public:
    // Pieces beyond this number are freed, which bounds the memory held between answers.
    static constexpr std::size_t kKept = 48;

    std::string take() {
        std::lock_guard lock(mutex_);
        if (kept_.empty()) {
            std::string piece;
            // The extra quarter leaves room for the row that carries a piece past its limit, so
            // the text seldom has to move.
            piece.reserve(Rows::kPieceBytes + Rows::kPieceBytes / 4);
            return piece;
        }
        std::string piece = std::move(kept_.back());
        kept_.pop_back();
        return piece;
    }

    void give(std::string& piece) {
        // Small pieces are not kept, since take() promises the room of a full one.
        if (piece.capacity() < Rows::kPieceBytes) return;
        piece.clear();
        std::lock_guard lock(mutex_);
        if (kept_.size() < kKept) kept_.push_back(std::move(piece));
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> kept_;
};

KeptPieces& kept_pieces() {
    static KeptPieces pieces;
    return pieces;
}

}  // namespace

Rows::~Rows() {
    for (auto& piece : pieces_) kept_pieces().give(piece);
}

std::string& Rows::next_row() {
    // The first piece grows as needed, so that a small answer takes little memory.
    if (pieces_.empty()) {
        pieces_.emplace_back();
    } else if (pieces_.back().size() >= kPieceBytes) {
        pieces_.push_back(kept_pieces().take());
    }
    std::string& piece = pieces_.back();
    // The comma leads the new row even in a fresh piece, so the pieces form a valid list when laid
    // end to end.
    if (count_++ > 0) piece += ',';
    return piece;
}

// The views point into the pieces, so they hold only while this object lives unchanged.
std::vector<std::string_view> Rows::parts() const {
    std::vector<std::string_view> parts{"["};
    parts.insert(parts.end(), pieces_.begin(), pieces_.end());
    parts.emplace_back("]");
    return parts;
}

std::size_t Rows::size() const {
    std::size_t size = 0;
    for (auto part : parts()) size += part.size();
    return size;
}

std::string Rows::text() const {
    std::string text;
    text.reserve(size());
    for (auto part : parts()) text += part;
    return text;
}

// Adds no brackets, so the result is one JSON object only if exactly one row was written.
std::string Rows::single() const {
    std::string row;
    for (const auto& piece : pieces_) row += piece;
    return row;
}

RowLayout::RowLayout(const std::vector<Field>& fields) {
    for (const auto& field : fields) {
        // Escaped once here, colon included, instead of again for each row.
        std::string key;
        append_json_string(key, field.alias);
        key += ':';
        if (field.column) {
            members.push_back({column_index(field.column->name), field.column->type, key, nullptr});
        } else {
            members.push_back({column_index(field.embed->local_column), ColumnType::Text, key,
                               field.embed.get()});
            ++embed_count;
        }
    }
}

// A column wanted twice is selected once: asking for id, title, id gives 0, 1, 0.
int RowLayout::column_index(const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) return static_cast<int>(i);
    }
    columns.push_back(name);
    return static_cast<int>(columns.size() - 1);
}

std::size_t write_row(std::string& out, const RowLayout& layout, const database::Statement& row,
                      std::vector<std::size_t>& cuts, std::vector<std::string>& join_keys) {
    const std::size_t start = out.size();
    out += '{';
    bool first = true;
    for (const auto& member : layout.members) {
        if (!first) out += ',';
        first = false;
        out += member.key;
        if (!member.embed) {
            append_value_json(out, member.type, row, member.column);
            continue;
        }
        // The value is left out for now; this offset counts from the start of out, not of the row.
        cuts.push_back(out.size());
        join_keys.emplace_back(row.is_null(member.column) ? "" : row.text(member.column));
    }
    out += '}';
    return out.size() - start;
}

void write_embedded(std::string& out, const Embed& embed, const std::vector<std::string>* related,
                    AnswerBudget& budget) {
    if (embed.to_many) {
        out += '[';
        if (related) {
            for (std::size_t i = 0; i < related->size(); ++i) {
                if (i) out += ',';
                // Spent for each copy, because many parents can share one related row.
                budget.spend((*related)[i].size());
                out += (*related)[i];
            }
        }
        out += ']';
    } else if (related) {
        // A list is made only when there is a row to put in it, so front() exists.
        budget.spend(related->front().size());
        out += related->front();
    } else {
        out += "null";
    }
}

}  // namespace corvane::rest
