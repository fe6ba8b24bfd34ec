#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "database/sqlite.hpp"

namespace corvane::rpc {

// The period a report covers and the day it is read on, all as YYYY-MM-DD in the business's
// own calendar; the business's currency names the documents that name none.
struct ReportPeriod {
    std::string start;  // first day, inclusive
    std::string end;    // end day, exclusive
    std::string today;
    std::string currency;
};

// The reports' figures of the documents the caller may read, one entry per currency in use (the
// business's own always among them): what was invoiced, collected and taken as VAT in the
// period, what is still owed today and for how long, the clients invoiced most and how many
// invoices and quotations the period holds.
nlohmann::json report_figures(database::Connection& conn, const std::string& user,
                              const ReportPeriod& period);

}  // namespace corvane::rpc
