/*
 * Turns lists of dates into invoices copied from each schedule's template. The whole request is
 * checked before anything is written. For each run the schedule is then loaded and its dates are
 * taken in ascending order; each date that passes the limits is copied, issued if the schedule
 * asks for it, and recorded in recurring_runs. The loaded Schedule carries the running count and
 * last date between those steps, and advance writes them back once the run's dates are done.
 */
#include "rpc/recurring_invoices.hpp"

#include <optional>
#include <set>

#include "http/errors.hpp"
#include "rest/policy.hpp"
#include "rpc/functions.hpp"
#include "rpc/issue_document.hpp"
#include "rpc/row_writes.hpp"

namespace corvane::rpc {

namespace {

// A weekly schedule left closed for twenty years stays within one call.
constexpr std::size_t kMaxDates = 1000;

// A schedule's row as loaded, of which made_count and last_made are then moved on in memory. Dates
// are YYYY-MM-DD text, so comparing the strings compares the days.
struct Schedule {
    std::string template_id;
    std::optional<std::string> organisation;
    std::string start_date;
    // The number of invoices after which the schedule ends; empty sets no such limit.
    std::optional<long long> end_after;
    // The last day an invoice may bear, that day included.
    std::optional<std::string> end_on;
    std::optional<std::string> last_made;
    std::string next_date;
    long long made_count = 0;
    bool make_issued = false;
};

// Keeps NULL apart from empty text, since an absent limit or date must skip its comparison.
std::optional<std::string> optional_text(const database::Statement& stmt, int column) {
    if (stmt.is_null(column)) return std::nullopt;
    return std::string(stmt.text(column));
}

// The schedule, when the caller may see it, it runs (neither paused nor ended) and its template
// is an invoice the caller may see.
std::optional<Schedule> running_schedule(database::Connection& conn, const Caller& caller,
                                         const std::string& id) {
    rest::Sql query{
        "SELECT s.template_document_id, s.organisation_id, s.start_date, s.end_after, s.end_on, "
        "s.last_made, s.next_date, s.made_count, s.make_as = 'issued' "
        "FROM recurring_schedules AS s "
        "JOIN documents AS t ON t.id = s.template_document_id AND t.type = 'Invoice' "
        "WHERE s.id = ? AND s.paused = 0 AND s.next_date IS NOT NULL AND ",
        {id}};
    // Both rows are tested, as seeing a schedule does not by itself show that the caller may see
    // its template. Each condition brings its own binds, which follow the id in the order they are
    // joined on.
    query += rest::visible_rows(*rest::find_table("recurring_schedules"), caller, "s");
    query += " AND ";
    query += rest::visible_rows(*rest::find_table("documents"), caller, "t");
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    std::optional<Schedule> found;
    if (stmt.step()) {
        found = Schedule{std::string(stmt.text(0)),
                         optional_text(stmt, 1),
                         std::string(stmt.text(2)),
                         stmt.is_null(3) ? std::nullopt : std::optional(stmt.integer(3)),
                         optional_text(stmt, 4),
                         optional_text(stmt, 5),
                         std::string(stmt.text(6)),
                         stmt.integer(7),
                         stmt.integer(8) != 0};
    }
    stmt.reset();
    return found;
}

// The length test turns away other forms SQLite reads as a date, such as "now" or a date with a
// time. Text it cannot read gives NULL, and IS makes that a plain 0 where = would give NULL.
bool is_calendar_date(database::Connection& conn, const nlohmann::json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 10) return false;
    // A modifier makes SQLite carry an impossible day over (30 February becomes 2 March), so
    // only a real calendar day reads back unchanged.
    auto& stmt = conn.prepare("SELECT date(?1, '+0 days') IS ?1");
    stmt.bind(1, value.get<std::string>());
    stmt.step();
    bool valid = stmt.integer(0) != 0;
    stmt.reset();
    return valid;
}

// Looks in the record of runs itself, so a date stays made whatever the schedule's own last_made
// says.
bool already_made(database::Connection& conn, const std::string& schedule,
                  const std::string& date) {
    auto& stmt =
        conn.prepare("SELECT 1 FROM recurring_runs WHERE schedule_id = ? AND run_date = ?");
    stmt.bind(1, schedule);
    stmt.bind(2, date);
    bool made = stmt.step();
    stmt.reset();
    return made;
}

// A copy of the template as a new draft dated `date`, due as many days later as the template
// was, with the template's lines.
std::string copy_template(database::Connection& conn, const std::string& user,
                          const Schedule& schedule, const std::string& date,
                          const std::string& number) {
    // The payment term is the template's due date less its date: 10 January to 24 January is "+14
    // days", so a copy dated 1 March is due on 15 March. If either date is missing, the CASE has
    // no ELSE and the due date is NULL. Status and payment status are set afresh, not copied, so a
    // paid template still gives an unpaid draft.
    auto& insert = conn.prepare(
        "INSERT INTO documents (user_id, organisation_id, type, document_number, client_id, "
        "client_name, client_address, client_phone, client_tax_number, date, due_date, subject, "
        "status, payment_status, total, tax_rate, discount_amount, discount_percent, tin_number, "
        "sales_person, transport_and_food, currency_code, currency_symbol, notes) "
        "SELECT ?1, ?2, 'Invoice', ?3, client_id, client_name, client_address, client_phone, "
        "client_tax_number, ?4, CASE WHEN date IS NOT NULL AND due_date IS NOT NULL THEN "
        "date(?4, printf('%+d days', CAST(julianday(due_date) - julianday(date) AS INTEGER))) "
        "END, subject, 'draft', 'unpaid', total, tax_rate, discount_amount, discount_percent, "
        "tin_number, sales_person, transport_and_food, currency_code, currency_symbol, notes "
        "FROM documents WHERE id = ?5 RETURNING id");
    // The copy belongs to the calling user but to the schedule's organisation. The parameters are
    // numbered because the date, ?4, is used twice and bound once.
    insert.bind(1, user);
    insert.bind(
        2, schedule.organisation ? database::Value(*schedule.organisation) : database::Value());
    insert.bind(3, number);
    insert.bind(4, date);
    insert.bind(5, schedule.template_id);
    insert.step();
    // The new id is copied out before the reset, as the lines below need it.
    std::string id(insert.text(0));
    insert.reset();
    // The order carries over to the inserts, with rowid settling equal sort_order values, so lines
    // that tie are copied in the order they were stored.
    auto& items = conn.prepare(
        "INSERT INTO document_items (document_id, name, price, quantity, unit, labour_rate, "
        "sort_order) SELECT ?1, name, price, quantity, unit, labour_rate, sort_order "
        "FROM document_items WHERE document_id = ?2 ORDER BY sort_order, rowid");
    items.bind(1, id);
    items.bind(2, schedule.template_id);
    items.step();
    items.reset();
    return id;
}

void record_run(database::Connection& conn, const std::string& schedule, const std::string& date,
                const std::string& document) {
    auto& stmt = conn.prepare(
        "INSERT INTO recurring_runs (schedule_id, run_date, document_id) VALUES (?, ?, ?)");
    stmt.bind(1, schedule);
    stmt.bind(2, date);
    stmt.bind(3, document);
    stmt.step();
    stmt.reset();
}

// The schedule moves on to the later of its stored next date and the one given; it ends once
// its count is reached, when the page found no date left, or when that date is past its end.
void advance(database::Connection& conn, const std::string& id, const Schedule& schedule,
             const nlohmann::json& next_date) {
    // With end_after 12 the schedule ends when made_count reaches 12. A next date equal to end_on
    // does not end it, since that day may still be made.
    bool ended = !next_date.is_string() ||
                 (schedule.end_after && schedule.made_count >= *schedule.end_after) ||
                 (schedule.end_on && next_date.get<std::string>() > *schedule.end_on);
    // An ended schedule gets a NULL next_date, which running_schedule leaves out from then on.
    // Otherwise max keeps the date from moving back: stored 1 May and given 1 April stays 1 May.
    auto& stmt = conn.prepare(
        "UPDATE recurring_schedules SET made_count = ?, last_made = ?, next_date = CASE WHEN ? "
        "THEN NULL ELSE max(next_date, ?) END, updated_at = " +
        std::string(rest::kNowSql) + " WHERE id = ?");
    stmt.bind(1, schedule.made_count);
    stmt.bind(2, schedule.last_made ? database::Value(*schedule.last_made) : database::Value());
    stmt.bind(3, std::int64_t{ended});
    stmt.bind(4, next_date.is_string() ? database::Value(next_date.get<std::string>())
                                       : database::Value());
    stmt.bind(5, id);
    stmt.step();
    stmt.reset();
}

}  // namespace

nlohmann::json make_recurring_invoices(database::Connection& conn, const std::string& user,
                                       const nlohmann::json& runs,
                                       const nlohmann::json& number_prefix) {
    // Each run is checked here in a pass of its own, so the loop that writes can read the fields
    // without testing their types.
    if (!runs.is_array()) refuse_argument("The runs are not a list");
    std::size_t date_total = 0;
    for (const auto& run : runs) {
        if (!run.is_object() || !run.contains("schedule_id") || !run["schedule_id"].is_string() ||
            !run.contains("dates") || !run["dates"].is_array()) {
            refuse_argument("A run is a record of schedule_id, dates and next_date");
        }
        // A next_date that is absent or null is accepted and means that no date is left.
        auto next = run.find("next_date");
        if (next != run.end() && !next->is_null() && !is_calendar_date(conn, *next)) {
            refuse_argument("A run's next_date is not a date: " + next->dump());
        }
        for (const auto& date : run["dates"]) {
            if (!is_calendar_date(conn, date)) {
                refuse_argument("A run's date is not a date: " + date.dump());
            }
        }
        date_total += run["dates"].size();
    }
    // Counts dates as sent, over all runs together and before repeats are dropped: runs of 600 and
    // 500 dates make 1100 and are refused.
    if (date_total > kMaxDates) {
        throw errors::too_many("One call makes at most " + std::to_string(kMaxDates) + " invoices");
    }

    const Caller caller{user, std::nullopt};
    nlohmann::json made = nlohmann::json::array();
    for (const auto& run : runs) {
        const auto id = run["schedule_id"].get<std::string>();
        auto schedule = running_schedule(conn, caller, id);
        // A schedule that is paused, ended or not visible is passed over without an error, and the
        // other runs go on.
        if (!schedule) continue;
        // The set drops repeats and sorts the dates. The order matters because last_made moves
        // with each invoice: were a later date made first, the earlier ones would then count as
        // outside.
        std::set<std::string> dates;
        for (const auto& date : run["dates"]) dates.insert(date.get<std::string>());
        for (const auto& date : dates) {
            // The start, next_date and end_on days are allowed, while the last_made day is not.
            // The count is tested afresh for each date: with end_after 12 and 11 made, the first
            // of two dates is made and the second is outside.
            bool outside = date < schedule->start_date || date < schedule->next_date ||
                           (schedule->last_made && date <= *schedule->last_made) ||
                           (schedule->end_on && date > *schedule->end_on) ||
                           (schedule->end_after && schedule->made_count >= *schedule->end_after);
            if (outside || already_made(conn, id, date)) continue;
            // The number is drawn after the checks, so a date that is passed over uses none up.
            auto document =
                copy_template(conn, user, *schedule, date,
                              draw_document_number(conn, user, "Invoice", number_prefix));
            if (schedule->make_issued) {
                // Issuing replaces the draft number just drawn with one from the issued sequence.
                // A prefix that is not a string is passed on as empty.
                issue_document(conn, user, document,
                               number_prefix.is_string() ? number_prefix.get<std::string>() : "");
            }
            record_run(conn, id, date, document);
            // Updated within the loop because the test at its top reads both for the next date.
            schedule->made_count += 1;
            schedule->last_made = date;
            made.push_back({{"schedule_id", id}, {"date", date}, {"document_id", document}});
        }
        // Called even when no date was made, so the schedule can still move to its next date or
        // end.
        advance(conn, id, *schedule, run.value("next_date", nlohmann::json()));
    }
    return made;
}

}  // namespace corvane::rpc
