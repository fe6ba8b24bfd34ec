#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// Makes the invoices of recurring schedules on the dates the page worked out: `runs` is a list of
// {schedule_id, dates, next_date}. Each date of a schedule the caller may see, that is not
// paused, gets one draft invoice copied from the schedule's template invoice, dated that day and
// due after the template's payment term, numbered as save_document numbers; a schedule made as
// 'issued' then issues it as issue_document does. A date is made once
// only: it must come after the schedule's last made date, within its start and end, and is
// recorded per schedule and date in the caller's transaction, so overlapping calls and restarts
// cannot repeat it. Returns the made invoices as {schedule_id, date, document_id}.
nlohmann::json make_recurring_invoices(database::Connection& conn, const std::string& user,
                                       const nlohmann::json& runs,
                                       const nlohmann::json& number_prefix);

}  // namespace corvane::rpc
