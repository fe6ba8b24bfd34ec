/*
 * Writes one history event for an invoice and returns it. The stage and channel are checked
 * against fixed lists, then a single INSERT ... SELECT finds the invoice, tests that the caller
 * may see it and records the event. No separate lookup is needed: if nothing matches, nothing is
 * inserted and no row comes back.
 */
#include "rpc/record_reminder.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "http/errors.hpp"
#include "rest/policy.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"

namespace corvane::rpc {

namespace {

// The stage is stored in the event's field column and the channel in new_value, word for word, so
// changing a spelling here makes new events differ from stored ones.
constexpr std::array<std::string_view, 4> kStages = {"before_due", "after_1", "after_7",
                                                     "after_30"};
constexpr std::array<std::string_view, 2> kChannels = {"whatsapp", "email"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& allowed, const std::string& value) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

nlohmann::json record_reminder(database::Connection& conn, const std::string& user,
                               const std::string& document_id, const std::string& stage,
                               const std::string& channel) {
    if (!one_of(kStages, stage)) {
        // Cut to 40 characters to keep the message short; substr from 0 accepts shorter and empty
        // text too.
        throw errors::invalid_parameter("Unknown reminder stage \"" + stage.substr(0, 40) + "\"");
    }
    if (!one_of(kChannels, channel)) {
        throw errors::invalid_parameter("Unknown reminder channel \"" + channel.substr(0, 40) +
                                        "\"");
    }
    const Caller caller{user, std::nullopt};
    rest::Sql record{
        "INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action, "
        "field, new_value) SELECT t.id, t.user_id, t.organisation_id, ?, 'reminder sent', ?, ? "
        "FROM documents AS t WHERE t.id = ? AND t.type = 'Invoice' AND ",
        {user, stage, channel, document_id}};
    // The event takes its owner and organisation from the invoice, while actor_id is the caller,
    // who may be someone else.
    record += rest::visible_rows(*rest::find_table("documents"), caller, "t");
    record += " RETURNING id, document_id, action, field, new_value, created_at";
    auto& stmt = conn.prepare(record.text);
    stmt.bind_all(record.binds);
    // One step is enough: SQLite makes the change before it hands out the first RETURNING row.
    if (!stmt.step()) {
        stmt.reset();
        throw errors::no_data_found("There is no invoice " + document_id + " that you may read");
    }
    nlohmann::json event = nlohmann::json::object();
    // Columns are read by position, so this list must keep the order of the RETURNING clause.
    int index = 0;
    for (const char* column : {"id", "document_id", "action", "field", "new_value", "created_at"}) {
        event[column] = std::string(stmt.text(index++));
    }
    stmt.reset();
    return event;
}

}  // namespace corvane::rpc
