#include "rpc/report_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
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

struct Ageing {
    double current = 0, days1to30 = 0, days31to60 = 0, days60plus = 0;
};

// One currency's figures as they are added up.
struct Figures {
    double invoiced = 0, collected = 0, vat_charged = 0, vat_credited = 0, outstanding = 0;
    Ageing ageing;
    long long invoice_count = 0, quote_count = 0;
    // Clients in the order they are first seen, so that equal totals keep it.
    std::vector<std::pair<std::string, double>> clients;
    std::unordered_map<std::string, std::size_t> client_index;
};

double amount(const database::Statement& row, int column) {
    if (row.is_null(column)) return 0;
    const double value = row.real(column);
    return std::isfinite(value) ? value : 0;
}

// The VAT within a total at a rate; a rate of -100 % would divide by zero and holds none.
double contained_vat(double total, double rate) {
    if (rate == 0 || rate == -100) return 0;
    return total - total / (1 + rate / 100);
}

// Days since 1970-01-01 of a YYYY-MM-DD date; NaN when the text is not one.
double day_number(std::string_view text) {
    int year = 0, month = 0, day = 0;
    const std::string date(text);
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3)
        return std::numeric_limits<double>::quiet_NaN();
    // The civil-date algorithm of Howard Hinnant's date library.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int year_of_era = year - era * 400;
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097.0 + day_of_era - 719468;
}

void add_to_ageing(Ageing& ageing, double balance, double age) {
    // An invoice with neither a due date nor a date, or an unreadable one, is the oldest.
    if (age <= 0)
        ageing.current += balance;
    else if (age <= 30)
        ageing.days1to30 += balance;
    else if (age <= 60)
        ageing.days31to60 += balance;
    else
        ageing.days60plus += balance;
}

nlohmann::json figures_json(Figures& figures) {
    std::stable_sort(figures.clients.begin(), figures.clients.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (figures.clients.size() > kTopClients) figures.clients.resize(kTopClients);
    nlohmann::json top = nlohmann::json::array();
    for (const auto& [name, total] : figures.clients)
        top.push_back({{"name", name}, {"total", total}});
    const Ageing& ageing = figures.ageing;
    return {{"invoiced", figures.invoiced},
            {"collected", figures.collected},
            {"vat", figures.vat_charged - figures.vat_credited},
            {"outstanding", figures.outstanding},
            {"ageing",
             {{"current", ageing.current},
              {"days1to30", ageing.days1to30},
              {"days31to60", ageing.days31to60},
              {"days60plus", ageing.days60plus}}},
            {"topClients", std::move(top)},
            {"invoiceCount", figures.invoice_count},
            {"quoteCount", figures.quote_count}};
}

void each_row(database::Connection& conn, const rest::Sql& query,
              const std::function<void(const database::Statement&)>& row) {
    auto& stmt = conn.prepare(query.text);
    stmt.bind_all(query.binds);
    while (stmt.step()) row(stmt);
    stmt.reset();
}

}  // namespace

nlohmann::json report_figures(database::Connection& conn, const std::string& user,
                              const ReportPeriod& period) {
    const Caller caller{user, std::nullopt};
    const auto& documents = *rest::find_table("documents");
    std::map<std::string, Figures, std::less<>> others;
    Figures own;
    auto of = [&](std::string_view currency) -> Figures& {
        if (currency == period.currency) return own;
        auto found = others.find(currency);
        if (found == others.end()) found = others.emplace(std::string(currency), Figures{}).first;
        return found->second;
    };
    auto within = [&](std::string_view day) {
        return !day.empty() && day >= period.start && day < period.end;
    };
    // An invoice's or a credited invoice's key: its id and currency, as credit notes, payments
    // and receipts name it (a credit note or receipt in another currency is not its own).
    auto key_of = [](std::string_view id, std::string_view currency) {
        return std::string(id).append("/").append(currency);
    };

    // One pass over the caller's documents. Revenue in the period is kept with the documents'
    // creation order; what invoices are owed, what credit notes credit and what receipts say
    // they received wait for what the rest of the pass and the payments tell.
    struct Revenue {
        std::string created_at;
        long long rowid;
        bool credit;
        std::string currency, client;
        double amount;
    };
    struct Owed {
        std::string key, currency;
        double balance, age;
    };
    struct Received {
        std::string source_key, currency;
        double amount;
    };
    std::vector<Revenue> revenue;
    std::vector<Owed> owed;
    std::vector<Received> received;
    std::unordered_map<std::string, double> credits;
    const double today = day_number(period.today);
    // A document naming no currency is in the business's own.
    rest::Sql scan{
        "SELECT t.type, coalesce(nullif(t.currency_code, ''), ?), t.date, t.total, t.tax_rate, "
        "t.client_name, t.id, t.source_document_id, t.amount_paid, t.payment_status, t.due_date, "
        "t.created_at, t.rowid FROM documents AS t WHERE ",
        {period.currency}};
    scan += rest::visible_rows(documents, caller, "t");
    each_row(conn, scan, [&](const auto& row) {
        const std::string_view type = row.text(0), currency = row.text(1);
        const std::string_view day = row.text(2).substr(0, 10);
        Figures& figures = of(currency);
        const double total = amount(row, 3), rate = amount(row, 4);
        const bool in_period = within(day);
        auto count_revenue = [&](bool credit) {
            const std::string_view client = row.text(5);
            revenue.push_back({std::string(row.text(11)), row.integer(12), credit,
                               std::string(currency),
                               client.empty() ? std::string("Unknown") : std::string(client),
                               credit ? -total : total});
        };
        if (type == "Invoice") {
            if (in_period) {
                ++figures.invoice_count;
                figures.vat_charged += contained_vat(total, rate);
                count_revenue(false);
            }
            // A stored payment state wins over the amounts.
            const double paid = amount(row, 8);
            const std::string_view stored = row.text(9);
            const bool settled =
                stored.empty() ? paid >= total - kTolerance && total > 0 : stored == "paid";
            if (settled) return;
            const std::string_view reference =
                row.text(10).empty() ? day : row.text(10).substr(0, 10);
            owed.push_back({key_of(row.text(6), currency), std::string(currency), total - paid,
                            reference.empty() ? std::numeric_limits<double>::infinity()
                                              : today - day_number(reference)});
        } else if (type == "Credit Note") {
            if (in_period) {
                figures.vat_credited += contained_vat(total, rate);
                count_revenue(true);
            }
            if (!row.text(7).empty()) credits[key_of(row.text(7), currency)] += total;
        } else if (type == "Receipt" && in_period) {
            figures.vat_charged += contained_vat(total, rate);
            received.push_back({row.text(7).empty() ? std::string() : key_of(row.text(7), currency),
                                std::string(currency), row.is_null(8) ? total : amount(row, 8)});
        } else if (type == "Quote" && in_period) {
            ++figures.quote_count;
        }
    });

    // Money received in the period: each invoice payment on the day it was made, and each
    // receipt that is not the receipt of an invoice's payments, which would count them twice.
    // A payment may be read by whoever may read its document, so the join on the caller's
    // invoices is the payments' policy (naming it again would read every document once more).
    std::unordered_set<std::string> with_payments;
    rest::Sql paid{
        "SELECT p.document_id, coalesce(nullif(i.currency_code, ''), ?), p.date, p.amount "
        "FROM payments AS p JOIN documents AS i ON i.id = p.document_id "
        "WHERE i.type = 'Invoice' AND ",
        {period.currency}};
    paid += rest::visible_rows(documents, caller, "i");
    each_row(conn, paid, [&](const auto& row) {
        with_payments.insert(key_of(row.text(0), row.text(1)));
        if (within(row.text(2).substr(0, 10))) of(row.text(1)).collected += amount(row, 3);
    });
    for (const auto& receipt : received) {
        if (!receipt.source_key.empty() && with_payments.contains(receipt.source_key)) continue;
        of(receipt.currency).collected += receipt.amount;
    }

    // What each invoice is still owed today, after its credit notes, and for how long.
    for (const auto& invoice : owed) {
        auto credit = credits.find(invoice.key);
        const double balance = invoice.balance - (credit == credits.end() ? 0 : credit->second);
        if (balance <= kTolerance) continue;
        Figures& figures = of(invoice.currency);
        figures.outstanding += balance;
        add_to_ageing(figures.ageing, balance, invoice.age);
    }

    // Revenue by client, newest first; invoices are seen before credit notes.
    std::stable_sort(revenue.begin(), revenue.end(), [](const Revenue& a, const Revenue& b) {
        if (a.credit != b.credit) return !a.credit;
        if (a.created_at != b.created_at) return a.created_at > b.created_at;
        return a.rowid > b.rowid;
    });
    for (const auto& [created_at, rowid, credit, currency, client, value] : revenue) {
        Figures& figures = of(currency);
        figures.invoiced += value;
        auto [at, added] = figures.client_index.try_emplace(client, figures.clients.size());
        if (added) figures.clients.emplace_back(client, 0);
        figures.clients[at->second].second += value;
    }

    // The business's own currency first, then the others by code: no figure mixes two.
    nlohmann::json answer = nlohmann::json::array();
    answer.push_back({{"currency", period.currency}, {"figures", figures_json(own)}});
    for (auto& [currency, figures] : others)
        answer.push_back({{"currency", currency}, {"figures", figures_json(figures)}});
    return answer;
}

}  // namespace corvane::rpc
