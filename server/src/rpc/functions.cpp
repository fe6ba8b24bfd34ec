/*
 * Runs named functions with JSON arguments from a table of handlers, and draws document numbers.
 * call_function finds the entry, checks the argument names against it, requires a signed-in user
 * and then runs the entry's body. Bodies that write open an immediate transaction and commit
 * before returning their result, while the numbering helpers open none and count inside the
 * transaction of whoever calls them. A number comes from a counter kept per scope and document
 * type, the scope being one organisation or one user, and is then formatted with a prefix.
 */
#include "rpc/functions.hpp"

#include <cstdio>
#include <functional>
#include <set>

#include "http/errors.hpp"
#include "http/json_text.hpp"
#include "rest/values.hpp"
#include "rpc/count_documents.hpp"
#include "rpc/document_tallies.hpp"
#include "rpc/import_backup.hpp"
#include "rpc/import_rows.hpp"
#include "rpc/issue_document.hpp"
#include "rpc/record_reminder.hpp"
#include "rpc/recurring_invoices.hpp"
#include "rpc/report_figures.hpp"
#include "rpc/save_document.hpp"

namespace corvane::rpc {

namespace {

// One callable function: its name, the argument names it must and may get, and the handler. Only
// names are checked against the two sets, so a body still has to deal with null or wrongly typed
// values.
struct Function {
    const char* name;
    std::set<std::string> required;
    std::set<std::string> optional;
    std::function<nlohmann::json(database::Connection&, const std::string&, const nlohmann::json&)>
        body;
};

// The returned reference points into the caller object, so it is valid only as long as that object
// is.
const std::string& require_user(const Caller& caller) {
    if (!caller.user_id) throw errors::sign_in_first();
    return *caller.user_id;
}

// Reads an argument as text. Absent and null both give an empty string, and a number gives its
// JSON spelling, so 7 becomes "7"; a boolean, list or object is refused. A required argument sent
// as null therefore reaches its function as "".
std::string text_argument(const nlohmann::json& arguments, const char* name) {
    auto it = arguments.find(name);
    if (it == arguments.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    throw errors::invalid_text_representation("text", value_excerpt(*it));
}

// Picks the organisation of the user's earliest active membership, or nothing without one. The
// rowid breaks ties between equal creation times, so a user with several memberships keeps drawing
// from the same organisation's sequence.
std::optional<std::string> active_organisation(database::Connection& conn,
                                               const std::string& user) {
    auto& stmt = conn.prepare(
        "SELECT org_id FROM organisation_members WHERE user_id = ? AND status = 'active' "
        "ORDER BY created_at, rowid LIMIT 1");
    stmt.bind(1, user);
    std::optional<std::string> organisation;
    // The text is copied out before the reset, because SQLite's column text does not outlive it.
    if (stmt.step()) organisation = std::string(stmt.text(0));
    stmt.reset();
    return organisation;
}

// Returns the id of the user's active organisation, creating one with the user as active owner if
// there is none. Repeating the call finds that membership and returns the same id.
nlohmann::json ensure_organisation(database::Connection& conn, const std::string& user,
                                   const nlohmann::json& arguments) {
    // The write lock is taken before the membership is looked up, so two first calls cannot
    // both create an organisation.
    database::Transaction tx(conn, database::Transaction::Mode::Immediate);
    // With a membership in place, p_name is ignored and nothing is renamed.
    if (auto existing = active_organisation(conn, user)) {
        tx.commit();
        return *existing;
    }
    auto name_it = arguments.find("p_name");
    // The default name stands in only for an absent or null p_name; an empty string is passed on
    // as given.
    std::string name = name_it == arguments.end() || name_it->is_null()
                           ? "My Company"
                           : text_argument(arguments, "p_name");
    auto& create =
        conn.prepare("INSERT INTO organisations (name, created_by) VALUES (?, ?) RETURNING id");
    create.bind(1, name);
    create.bind(2, user);
    create.step();
    std::string organisation(create.text(0));
    create.reset();
    // Organisation and membership are written in one transaction: an organisation left without its
    // owner row would not be found by active_organisation, and the next call would create another.
    auto& member = conn.prepare(
        "INSERT INTO organisation_members (org_id, user_id, role, status) VALUES (?, ?, 'owner', "
        "'active')");
    member.bind(1, organisation);
    member.bind(2, user);
    member.step();
    member.reset();
    tx.commit();
    return organisation;
}

// Draws and formats the next number of a scope. It takes doc_type and doc_prefix from a JSON
// object, so request arguments and the object built by draw_document_number both fit.
nlohmann::json next_number(database::Connection& conn, const std::string& scope,
                           const nlohmann::json& arguments) {
    std::string doc_type = text_argument(arguments, "doc_type");
    std::string prefix = text_argument(arguments, "doc_prefix");
    format_document_number(doc_type, prefix, 1);  // refuses an unknown type before counting
    return format_document_number(doc_type, prefix, next_sequence(conn, scope, doc_type));
}

// A new document without a number draws one in the same transaction, from its organisation's
// sequence or else its owner's, so a refused save uses up no number.
nlohmann::json save_document_call(database::Connection& conn, const std::string& user,
                                  const nlohmann::json& arguments) {
    database::Transaction tx(conn, database::Transaction::Mode::Immediate);
    nlohmann::json document = arguments.at("p_document");
    // A draw needs an object with no "id" key at all and a document_number that is absent or null.
    // An "id" that is present but null still prevents it, and an empty string counts as a number
    // already given.
    auto number = document.is_object() ? document.find("document_number") : document.end();
    if (document.is_object() && !document.contains("id") &&
        (number == document.end() || number->is_null())) {
        // A missing prefix goes in as JSON null, which next_number reads as empty text, so the
        // document type's own prefix is used.
        document["document_number"] =
            draw_document_number(conn, user, text_argument(document, "type"),
                                 arguments.value("p_number_prefix", nlohmann::json()));
    }
    auto items = arguments.value("p_items", nlohmann::json());
    auto saved = save_document(conn, user, document, items);
    tx.commit();
    return saved;
}

// The table is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid. call_function stops at the first entry with a matching name, so names
// must be unique.
const std::vector<Function>& functions() {
    static const std::vector<Function> all = {
        {"ensure_organisation", {}, {"p_name"}, ensure_organisation},
        {"next_document_number",
         {"doc_type"},
         {"doc_prefix"},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             // The "user:" and "org:" tags keep the two kinds of scope apart in the one counters
             // table. This function counts in the user's own sequence even if the user belongs to
             // an organisation.
             auto number = next_number(conn, "user:" + user, arguments);
             tx.commit();
             return number;
         }},
        {"next_document_number_org",
         {"doc_type"},
         {"doc_prefix"},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             auto organisation = active_organisation(conn, user);
             // Unlike draw_document_number, this does not fall back to the user's own sequence;
             // without a membership it is refused before a counter is touched.
             if (!organisation) {
                 throw errors::raised("You are not an active member of an organisation");
             }
             auto number = next_number(conn, "org:" + *organisation, arguments);
             tx.commit();
             return number;
         }},
        {"import_backup",
         {"p_backup"},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             // The organisation is looked up inside the transaction, so the membership cannot
             // change before the rows are written. at() finds its key because call_function has
             // already checked the required names.
             auto counts = import_backup(conn, user, active_organisation(conn, user),
                                         arguments.at("p_backup"));
             tx.commit();
             return counts;
         }},
        {"import_rows",
         {"p_table", "p_rows", "p_on_duplicate"},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             auto counts = import_rows(conn, user, active_organisation(conn, user),
                                       text_argument(arguments, "p_table"), arguments.at("p_rows"),
                                       text_argument(arguments, "p_on_duplicate"));
             tx.commit();
             return counts;
         }},
        {"save_document", {"p_document"}, {"p_items", "p_number_prefix"}, save_document_call},
        {"make_recurring_invoices",
         {"p_runs"},
         {"p_number_prefix"},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             auto made =
                 make_recurring_invoices(conn, user, arguments.at("p_runs"),
                                         arguments.value("p_number_prefix", nlohmann::json()));
             tx.commit();
             return made;
         }},
        {"issue_document",
         {"p_id"},
         {"p_number_prefix"},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             auto issued = issue_document(conn, user, text_argument(arguments, "p_id"),
                                          text_argument(arguments, "p_number_prefix"));
             tx.commit();
             return issued;
         }},
        {"count_documents",
         {},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json&) {
             return count_documents(conn, user);
         }},
        {"document_tallies",
         {},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json&) {
             return document_tallies(conn, user);
         }},
        {"report_figures",
         {"p_start", "p_end", "p_today", "p_currency"},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             // Turns an argument into a canonical date or refuses it. A null argument arrives as
             // empty text, which is no date, so it is refused too.
             auto day = [&](const char* name) {
                 const std::string text = text_argument(arguments, name);
                 std::string date = rest::canonical_date(text);
                 if (date.empty()) throw errors::invalid_datetime_format("date", text);
                 return date;
             };
             // Both reads see the same documents and payments.
             database::Transaction tx(conn, database::Transaction::Mode::Deferred);
             // Braced initialisers are evaluated left to right, so with several bad dates the
             // error names p_start's before p_end's or p_today's.
             return report_figures(conn, user,
                                   {day("p_start"), day("p_end"), day("p_today"),
                                    text_argument(arguments, "p_currency")});
         }},
        {"record_reminder",
         {"p_document_id", "p_stage", "p_channel"},
         {},
         [](database::Connection& conn, const std::string& user, const nlohmann::json& arguments) {
             database::Transaction tx(conn, database::Transaction::Mode::Immediate);
             auto event = record_reminder(conn, user, text_argument(arguments, "p_document_id"),
                                          text_argument(arguments, "p_stage"),
                                          text_argument(arguments, "p_channel"));
             tx.commit();
             return event;
         }},
    };
    return all;
}

}  // namespace

long long next_sequence(database::Connection& conn, const std::string& scope,
                        const std::string& doc_type) {
    // One statement both creates and advances the counter: the first call for a scope and type
    // inserts 1, later ones add 1 to the stored value, and RETURNING hands back the result.
    // Splitting it into a read and a write would let two calls outside a write transaction get the
    // same number.
    auto& next = conn.prepare(
        "INSERT INTO document_counters (scope, doc_type, last_value) VALUES (?, ?, 1) "
        "ON CONFLICT (scope, doc_type) DO UPDATE SET last_value = last_value + 1 "
        "RETURNING last_value");
    next.bind(1, scope);
    next.bind(2, doc_type);
    next.step();
    long long sequence = next.integer(0);
    next.reset();
    return sequence;
}

// The caller must hold the transaction, so that the number and the document using it are committed
// or dropped together.
std::string draw_document_number(database::Connection& conn, const std::string& user,
                                 const std::string& doc_type, const nlohmann::json& prefix) {
    nlohmann::json drawing = {{"doc_type", doc_type}, {"doc_prefix", prefix}};
    auto organisation = active_organisation(conn, user);
    return next_number(conn, organisation ? "org:" + *organisation : "user:" + user, drawing)
        .get<std::string>();
}

std::string format_document_number(const std::string& doc_type, const std::string& prefix,
                                   long long sequence) {
    static const std::pair<const char*, const char*> kTypePrefixes[] = {{"Quote", "QUO"},
                                                                        {"Invoice", "INV"},
                                                                        {"Delivery Note", "DN"},
                                                                        {"Receipt", "REC"},
                                                                        {"Credit Note", "CN"}};
    // Stays null when no entry matches exactly, case included, so "invoice" is refused as unknown.
    const char* own = nullptr;
    for (const auto& [type, type_prefix] : kTypePrefixes) {
        if (doc_type == type) own = type_prefix;
    }
    if (!own) throw errors::invalid_parameter("Unknown document type \"" + doc_type + "\"");
    // The longest long long takes 19 digits and a sign, which fits with the terminating zero. The
    // width of four is a minimum: 12 gives "0012" and 12345 stays "12345".
    char digits[24];
    std::snprintf(digits, sizeof digits, "%04lld", sequence);
    // An empty prefix, or one of only spaces and tabs, counts as none. Any other is used
    // untrimmed: type "Invoice" with sequence 12 gives "INV-0012", and with prefix "A" gives
    // "A-0012".
    bool blank = prefix.find_first_not_of(" \t") == std::string::npos;
    return (blank ? std::string(own) : prefix) + "-" + digits;
}

nlohmann::json call_function(database::Connection& conn, const Caller& caller,
                             const std::string& name, const nlohmann::json& arguments) {
    if (!arguments.is_object()) throw errors::invalid_body();
    std::set<std::string> given;
    for (const auto& [key, _] : arguments.items()) given.insert(key);
    for (const auto& function : functions()) {
        if (name != function.name) continue;
        // The given names must include each required one and hold nothing outside the two sets.
        // For next_document_number, {"doc_prefix": "A"} fails for lack of doc_type, and an extra
        // name fails as well.
        bool fits = std::all_of(function.required.begin(), function.required.end(),
                                [&](const std::string& p) { return given.contains(p); }) &&
                    std::all_of(given.begin(), given.end(), [&](const std::string& p) {
                        return function.required.contains(p) || function.optional.contains(p);
                    });
        // A misfit ends the search and is reported like an unknown name. The sign-in check comes
        // only after a fit, so a caller who is not signed in also gets this error first.
        if (!fits) break;
        return function.body(conn, require_user(caller), arguments);
    }
    // The set lists the names in sorted order, so the message does not depend on the order in the
    // request.
    std::string parameters;
    for (const auto& p : given) parameters += (parameters.empty() ? "" : ", ") + p;
    throw errors::undefined_function(name, parameters);
}

}  // namespace corvane::rpc
