#include "rpc/report_figures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rest/policy.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"

namespace corvane::rpc {

namespace {

// Amounts paid are compared with totals within this tolerance everywhere.
constexpr double kTolerance = 0.005;
constexpr std::size_t kTopClients = 8;

struct ReportDocument {
    std::string id;
    std::string type;
    std::string day;  // the date's first ten characters; empty without a date
    std::string due_day;
    double total = 0;
    double amount_paid = 0;
    bool amount_paid_missing = true;
    std::string payment_status;
    std::string source;
    std::string client_name;
    double tax_rate = 0;
};

struct Ageing {
    double current = 0, days1to30 = 0, days31to60 = 0, days60plus = 0;
};

std::string first_ten(std::string_view text) {
    return std::string(text.substr(0, 10));
}

double amount(const database::Statement& stmt, int column) {
    if (stmt.is_null(column)) return 0;
    const double value = stmt.real(column);
    return std::isfinite(value) ? value : 0;
}

// What a document adds to revenue: an invoice its total, a credit note its total taken back.
double revenue_of(const ReportDocument& document) {
    if (document.type == "Invoice") return document.total;
    if (document.type == "Credit Note") return -document.total;
    return 0;
}

// The VAT within a document's total at its rate.
double contained_vat(const ReportDocument& document) {
    // A rate of -100 % would divide by zero; it holds no VAT either.
    if (document.tax_rate == 0 || document.tax_rate == -100) return 0;
    return document.total - document.total / (1 + document.tax_rate / 100);
}

// Whole days from one calendar date to another, both YYYY-MM-DD; NaN when either is not one.
double days_between(const std::string& from, const std::string& to) {
    auto day_number = [](const std::string& text) -> double {
        int year = 0, month = 0, day = 0;
        if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3)
            return std::numeric_limits<double>::quiet_NaN();
        // Days from the civil date (proleptic Gregorian), as in Howard Hinnant's algorithm.
        year -= month <= 2 ? 1 : 0;
        const int era = (year >= 0 ? year : year - 399) / 400;
        const int year_of_era = year - era * 400;
        const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int day_of_era =
            year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
        return era * 146097.0 + day_of_era;
    };
    return day_number(to) - day_number(from);
}

// The payment state of an invoice: a stored payment_status wins over the amounts; anything not
// paid whose due date lies before today is overdue.
std::string payment_state(const ReportDocument& invoice, const std::string& today) {
    std::string state;
    if (!invoice.payment_status.empty())
        state = invoice.payment_status;
    else if (invoice.amount_paid >= invoice.total - kTolerance && invoice.total > 0)
        state = "paid";
    else if (invoice.amount_paid > 0)
        state = "partial";
    else
        state = "unpaid";
    if (state != "paid" && !invoice.due_day.empty() && invoice.due_day < today) state = "overdue";
    return state;
}

struct Payment {
    std::string day;
    double amount;
};

nlohmann::json figures_of(const std::vector<const ReportDocument*>& documents,
                          const std::unordered_map<std::string, std::vector<Payment>>& payments,
                          const ReportPeriod& period) {
    auto within = [&](const std::string& day) {
        return !day.empty() && day >= period.start && day < period.end;
    };
    double invoiced = 0, vat = 0, vat_charged = 0, vat_credited = 0, collected = 0, outstanding = 0;
    long long invoice_count = 0, quote_count = 0;
    // Clients in the order they first occur, newest document first, so that equal totals keep it.
    std::vector<std::pair<std::string, double>> clients;
    std::unordered_map<std::string, std::size_t> client_index;
    std::unordered_set<std::string> paid_invoices;
    std::unordered_map<std::string, double> credited;

    for (const auto* document : documents) {
        const bool in_period = within(document->day);
        const std::string& type = document->type;
        if (type == "Invoice") {
            // Each payment counts on the day it was made.
            auto found = payments.find(document->id);
            if (found != payments.end() && !found->second.empty()) {
                paid_invoices.insert(document->id);
                for (const auto& payment : found->second)
                    if (within(payment.day)) collected += payment.amount;
            }
        }
        if (type == "Credit Note" && !document->source.empty())
            credited[document->source] += document->total;
        if (!in_period) continue;
        if (type == "Invoice") ++invoice_count;
        if (type == "Quote") ++quote_count;
        if (type == "Invoice" || type == "Receipt") vat_charged += contained_vat(*document);
        if (type == "Credit Note") vat_credited += contained_vat(*document);
    }
    vat = vat_charged - vat_credited;
    // Revenue and the clients' totals take the invoices first, then the credit notes.
    for (const char* revenue_type : {"Invoice", "Credit Note"}) {
        for (const auto* document : documents) {
            if (document->type != revenue_type || !within(document->day)) continue;
            invoiced += revenue_of(*document);
            const std::string name =
                document->client_name.empty() ? "Unknown" : document->client_name;
            auto [at, added] = client_index.try_emplace(name, clients.size());
            if (added) clients.emplace_back(name, 0);
            clients[at->second].second += revenue_of(*document);
        }
    }
    // A receipt made from an invoice's payments repeats them; any other counts on its own date.
    for (const auto* receipt : documents) {
        if (receipt->type != "Receipt" || !within(receipt->day)) continue;
        if (!receipt->source.empty() && paid_invoices.contains(receipt->source)) continue;
        collected += receipt->amount_paid_missing ? receipt->total : receipt->amount_paid;
    }

    Ageing ageing;
    for (const auto* invoice : documents) {
        if (invoice->type != "Invoice") continue;
        const std::string state = payment_state(*invoice, period.today);
        auto found = credited.find(invoice->id);
        const double balance =
            invoice->total - invoice->amount_paid - (found == credited.end() ? 0 : found->second);
        if (balance <= kTolerance || state == "paid") continue;
        outstanding += balance;
        const std::string reference = !invoice->due_day.empty() ? invoice->due_day : invoice->day;
        const double age = reference.empty() ? std::numeric_limits<double>::infinity()
                                             : days_between(reference, period.today);
        if (age <= 0)
            ageing.current += balance;
        else if (age <= 30)
            ageing.days1to30 += balance;
        else if (age <= 60)
            ageing.days31to60 += balance;
        else
            ageing.days60plus += balance;
    }

    std::stable_sort(clients.begin(), clients.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (clients.size() > kTopClients) clients.resize(kTopClients);
    nlohmann::json top = nlohmann::json::array();
    for (const auto& [name, total] : clients) top.push_back({{"name", name}, {"total", total}});

    return {{"invoiced", invoiced},
            {"collected", collected},
            {"vat", vat},
            {"outstanding", outstanding},
            {"ageing",
             {{"current", ageing.current},
              {"days1to30", ageing.days1to30},
              {"days31to60", ageing.days31to60},
              {"days60plus", ageing.days60plus}}},
            {"topClients", std::move(top)},
            {"invoiceCount", invoice_count},
            {"quoteCount", quote_count}};
}

}  // namespace

nlohmann::json report_figures(database::Connection& conn, const std::string& user,
                              const ReportPeriod& period) {
    const Caller caller{user, std::nullopt};
    rest::Sql query{
        "SELECT t.id, t.type, t.date, t.due_date, t.total, t.amount_paid, t.payment_status, "
        "t.currency_code, t.source_document_id, t.client_name, t.tax_rate FROM documents AS t "
        "WHERE ",
        {}};
    query += rest::visible_rows(*rest::find_table("documents"), caller, "t");
    query += rest::Sql{" ORDER BY t.created_at DESC, t.rowid DESC", {}};
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    std::vector<ReportDocument> documents;
    std::vector<std::string> currency_of;
    while (stmt.step()) {
        ReportDocument document;
        document.id = stmt.text(0);
        document.type = stmt.text(1);
        document.day = first_ten(stmt.text(2));
        document.due_day = first_ten(stmt.text(3));
        document.total = amount(stmt, 4);
        document.amount_paid_missing =
            stmt.is_null(5) || (stmt.column_type(5) == SQLITE_TEXT && stmt.text(5).empty());
        document.amount_paid = amount(stmt, 5);
        document.payment_status = stmt.text(6);
        const std::string currency(stmt.text(7));
        currency_of.push_back(currency.empty() ? period.currency : currency);
        document.source = stmt.text(8);
        document.client_name = stmt.text(9);
        document.tax_rate = amount(stmt, 10);
        documents.push_back(std::move(document));
    }
    stmt.reset();

    rest::Sql paid{"SELECT p.document_id, p.date, p.amount FROM payments AS p WHERE ", {}};
    paid += rest::visible_rows(*rest::find_table("payments"), caller, "p");
    paid += rest::Sql{" ORDER BY p.date, p.rowid", {}};
    auto& payment_rows = conn.prepare(paid.text);
    payment_rows.bind_all(paid.binds);
    std::unordered_map<std::string, std::vector<Payment>> payments;
    while (payment_rows.step())
        payments[std::string(payment_rows.text(0))].push_back(
            {first_ten(payment_rows.text(1)), amount(payment_rows, 2)});
    payment_rows.reset();

    // The business's own currency first, then the others by code: no figure mixes two.
    std::map<std::string, std::vector<const ReportDocument*>> others;
    std::vector<const ReportDocument*> own;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (currency_of[i] == period.currency)
            own.push_back(&documents[i]);
        else
            others[currency_of[i]].push_back(&documents[i]);
    }
    nlohmann::json answer = nlohmann::json::array();
    answer.push_back(
        {{"currency", period.currency}, {"figures", figures_of(own, payments, period)}});
    for (const auto& [currency, members] : others)
        answer.push_back(
            {{"currency", currency}, {"figures", figures_of(members, payments, period)}});
    return answer;
}

}  // namespace corvane::rpc
