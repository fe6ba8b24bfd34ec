#include "rest/rest_routes.hpp"

#include "http/errors.hpp"
#include "http/responses.hpp"
#include "rest/execute.hpp"
#include "rpc/functions.hpp"

namespace corvane::rest {

namespace {

using http::guarded;
using http::send_json;
using http::send_rest_error;

// What the client asked for in its Prefer and Accept headers.
struct Preferences {
    bool representation = false;
    bool count_exact = false;
    bool rollback = false;
    bool missing_default = false;
    std::optional<bool> ignore_duplicates;  // set when an upsert was asked for
    bool single_object = false;
};

Preferences preferences_of(const httplib::Request& req) {
    Preferences prefer;
    std::string all;
    for (auto [it, end] = req.headers.equal_range("Prefer"); it != end; ++it)
        all += it->second + ",";
    std::size_t start = 0;
    while (start < all.size()) {
        auto comma = all.find(',', start);
        std::string item = all.substr(start, comma - start);
        start = comma == std::string::npos ? all.size() : comma + 1;
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item == "return=representation") prefer.representation = true;
        if (item == "return=minimal" || item == "return=headers-only")
            prefer.representation = false;
        if (item == "count=exact" || item == "count=planned" || item == "count=estimated") {
            prefer.count_exact = true;
        }
        if (item == "tx=rollback") prefer.rollback = true;
        if (item == "missing=default") prefer.missing_default = true;
        if (item == "resolution=merge-duplicates") prefer.ignore_duplicates = false;
        if (item == "resolution=ignore-duplicates") prefer.ignore_duplicates = true;
    }
    prefer.single_object = req.get_header_value("Accept").find(
                               "application/vnd.pgrst.object+json") != std::string::npos;
    return prefer;
}

Caller caller_of(const auth::AuthService& auth, const httplib::Request& req) {
    std::string apikey = req.get_header_value("apikey");
    if (apikey.empty()) apikey = req.get_param_value("apikey");
    return auth.authenticate(apikey, req.get_header_value("Authorization"));
}

QueryParams params_of(const httplib::Request& req) {
    QueryParams params(req.params.begin(), req.params.end());
    params.erase("apikey");
    return params;
}

const Table& table_named(const std::string& name) {
    const Table* table = find_table(name);
    if (!table) throw errors::undefined_table(name);
    return *table;
}

std::vector<std::string> column_list(const std::string& text) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        std::string name = text.substr(start, comma - start);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (!name.empty()) columns.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return columns;
}

[[noreturn]] void not_single(std::size_t rows) {
    throw errors::not_single_object(rows);
}

void send_rows(httplib::Response& res, int status, Rows rows, const Preferences& prefer,
               std::optional<long long> total, long long offset = 0) {
    auto count = static_cast<long long>(rows.count);
    std::string range = count == 0
                            ? std::string("*")
                            : std::to_string(offset) + "-" + std::to_string(offset + count - 1);
    res.set_header("Content-Range",
                   range + "/" + (total ? std::to_string(*total) : std::string("*")));
    if (prefer.single_object && rows.count != 1) not_single(rows.count);
    res.status = status;
    // Large reads are handed over, not copied.
    res.body = prefer.single_object ? rows.single() : std::move(rows.json);
    res.set_header("Content-Type", http::kJson);
}

void handle_read(store::Database& db, auth::AuthService& auth, const httplib::Request& req,
                 httplib::Response& res) {
    const Table& table = table_named(req.matches[1]);
    Caller caller = caller_of(auth, req);
    auto prefer = preferences_of(req);
    ReadPlan plan = parse_read(table, params_of(req));
    auto conn = db.acquire();
    store::Transaction snapshot(*conn, store::Transaction::Mode::Deferred);
    Rows rows = read_rows(*conn, plan, caller);
    std::optional<long long> total;
    if (prefer.count_exact) total = count_rows(*conn, plan, caller);
    snapshot.commit();
    send_rows(res, 200, std::move(rows), prefer, total, plan.offset.value_or(0));
}

// Runs a write and answers it: with the written rows when asked, and nothing kept when the
// answer cannot be given (a single object requested but several or no rows touched).
template <typename Write>
void answer_write(store::Database& db, const httplib::Request& req, httplib::Response& res,
                  const Table& table, const Caller& caller, const Preferences& prefer, int status,
                  Write write) {
    auto params = params_of(req);
    ReadPlan plan;
    plan.table = &table;
    auto select = params.find("select");
    plan.fields = parse_select(table, select == params.end() ? "*" : select->second);

    auto conn = db.acquire();
    store::Transaction tx(*conn, store::Transaction::Mode::Immediate);
    Rows before;
    auto ids = write(*conn, plan, before);
    if (prefer.single_object && ids.size() != 1) not_single(ids.size());
    Rows rows = before.count == 0 && prefer.representation ? read_rows(*conn, plan, caller, &ids)
                                                           : std::move(before);
    if (prefer.rollback) {
        // tx=rollback: the client wants to see the outcome without keeping it.
    } else {
        tx.commit();
    }
    if (prefer.representation) {
        send_rows(res, status == 204 ? 200 : status, std::move(rows), prefer,
                  static_cast<long long>(ids.size()));
    } else {
        res.status = status;
        res.set_header("Content-Range", "*/" + std::to_string(ids.size()));
    }
}

nlohmann::json request_body(const httplib::Request& req) {
    if (req.body.empty()) throw errors::invalid_body();
    return http::parse_body(req.body, errors::invalid_body);
}

}  // namespace

void mount_rest_routes(httplib::Server& server, store::Database& db, auth::AuthService& auth) {
    server.Post(
        R"(/rest/v1/rpc/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
            guarded(res, send_rest_error, [&] {
                Caller caller = caller_of(auth, req);
                auto arguments = req.body.empty() ? nlohmann::json::object() : request_body(req);
                auto conn = db.acquire();
                auto result = rpc::call_function(*conn, caller, req.matches[1], arguments);
                send_json(res, 200, result.dump());
            });
        });

    server.Get(R"(/rest/v1/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] { handle_read(db, auth, req, res); });
    });

    server.Post(R"(/rest/v1/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] {
            const Table& table = table_named(req.matches[1]);
            Caller caller = caller_of(auth, req);
            auto prefer = preferences_of(req);
            auto body = request_body(req);
            InsertOptions options;
            options.missing_default = prefer.missing_default;
            if (req.has_param("columns"))
                options.columns = column_list(req.get_param_value("columns"));
            if (prefer.ignore_duplicates || req.has_param("on_conflict")) {
                options.upsert = true;
                options.ignore_duplicates = prefer.ignore_duplicates.value_or(false);
            }
            if (req.has_param("on_conflict"))
                options.on_conflict = column_list(req.get_param_value("on_conflict"));
            answer_write(db, req, res, table, caller, prefer, 201,
                         [&](store::Connection& conn, const ReadPlan&, Rows&) {
                             return insert_rows(conn, table, caller, body, options);
                         });
        });
    });

    server.Patch(R"(/rest/v1/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] {
            const Table& table = table_named(req.matches[1]);
            Caller caller = caller_of(auth, req);
            auto prefer = preferences_of(req);
            auto body = request_body(req);
            auto filters = parse_filters(table, params_of(req));
            answer_write(db, req, res, table, caller, prefer, 204,
                         [&](store::Connection& conn, const ReadPlan&, Rows&) {
                             return update_rows(conn, table, caller, filters, body);
                         });
        });
    });

    server.Delete(R"(/rest/v1/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] {
            const Table& table = table_named(req.matches[1]);
            Caller caller = caller_of(auth, req);
            auto prefer = preferences_of(req);
            auto filters = parse_filters(table, params_of(req));
            answer_write(db, req, res, table, caller, prefer, 204,
                         [&](store::Connection& conn, const ReadPlan& plan, Rows& before) {
                             // Deleted rows can only be shown if they are read first.
                             if (prefer.representation) {
                                 ReadPlan doomed = plan;
                                 doomed.filters = filters;
                                 before = read_rows(conn, doomed, caller);
                             }
                             return delete_rows(conn, table, caller, filters);
                         });
        });
    });
}

}  // namespace corvane::rest
