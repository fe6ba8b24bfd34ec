/*
 * Answers the REST endpoints: table reads and writes, function calls and the API description.
 * mount_rest_routes ties URL patterns to handlers that run inside guarded with send_rest_error, so
 * the code below reports failure by throwing. A read passes from handle_read through parse_read
 * and read_rows to send_rows; a write passes through parse_write and run_write inside one
 * transaction. Rows leave through send_rows, which sets the range header and sends either one
 * object or a streamed array.
 */
#include "rest/rest_routes.hpp"

#include <memory>

#include "http/api_request.hpp"
#include "http/errors.hpp"
#include "http/responses.hpp"
#include "rest/execute.hpp"
#include "rest/openapi.hpp"
#include "rpc/functions.hpp"

namespace corvane::rest {

namespace {

using http::ApiRequest;
using http::guarded;
using http::Preferences;
using http::read_api_request;
using http::send_json;
using http::send_rest_error;

const Table& table_named(const std::string& name) {
    const Table* table = find_table(name);
    if (!table) throw errors::undefined_table(name);
    return *table;
}

[[noreturn]] void not_single(std::size_t rows) {
    throw errors::not_single_object(rows);
}

// Hands the array to the socket piece by piece: joining the pieces would copy every row again.
void send_array(httplib::Response& res, Rows rows) {
    // httplib calls the provider after the handler has returned, so the lambda shares ownership of
    // the rows until the answer is sent.
    auto kept = std::make_shared<const Rows>(std::move(rows));
    auto parts = kept->parts();
    res.set_content_provider(
        kept->size(), http::kJson,
        [kept, parts](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // A call writes the rest of the one part that holds offset, and httplib calls again
            // with offset moved on. With parts of 10 and 5 bytes, offset 12 passes the first and
            // writes 3 bytes from position 2 of the second.
            std::size_t start = 0;
            for (auto part : parts) {
                if (offset < start + part.size()) {
                    return sink.write(part.data() + (offset - start),
                                      part.size() - (offset - start));
                }
                start += part.size();
            }
            return false;
        });
}

void send_rows(httplib::Response& res, int status, Rows rows, const Preferences& prefer,
               std::optional<long long> total, long long offset = 0) {
    // Counted before rows is moved away. The range includes both ends: offset 20 with 10 rows
    // gives 20-29, while no rows give * since there is no last row to name.
    auto count = static_cast<long long>(rows.count());
    std::string range = count == 0
                            ? std::string("*")
                            : std::to_string(offset) + "-" + std::to_string(offset + count - 1);
    res.set_header("Content-Range",
                   range + "/" + (total ? std::to_string(*total) : std::string("*")));
    if (prefer.single_object && rows.count() != 1) not_single(rows.count());
    res.status = status;
    if (prefer.single_object) {
        res.set_content(rows.single(), http::kJson);
    } else {
        send_array(res, std::move(rows));
    }
}

void handle_read(database::Database& db, auth::AuthService& auth, const httplib::Request& req,
                 httplib::Response& res) {
    const Table& table = table_named(req.matches[1]);
    ApiRequest request = read_api_request(auth, req);
    ReadPlan plan = parse_read(table, request.query);
    auto conn = db.acquire();
    // The rows and the exact count are read in one transaction, so they agree even when another
    // connection writes between the two queries.
    database::Transaction snapshot(*conn, database::Transaction::Mode::Deferred);
    Rows rows = read_rows(*conn, plan, request.caller);
    std::optional<long long> total;
    if (request.prefer.count_exact) total = count_rows(*conn, plan, request.caller);
    snapshot.commit();
    send_rows(res, 200, std::move(rows), request.prefer, total, plan.offset.value_or(0));
}

// Runs the plan's write and gives the ids of the rows written. Rows that a delete removes are
// read first into `gone`, since they can be shown only before they are gone.
std::vector<std::string> run_write(database::Connection& conn, const WritePlan& plan,
                                   const ApiRequest& request, Rows& gone) {
    switch (plan.kind) {
        case WriteKind::Insert:
            return insert_rows(conn, *plan.table, request.caller, plan.body, plan.insert);
        case WriteKind::Update:
            return update_rows(conn, *plan.table, request.caller, plan.filters, plan.body);
        case WriteKind::Delete:
            if (request.prefer.representation) {
                ReadPlan doomed = plan.returning;
                // The write's own filters replace those of the returning plan, so the rows shown
                // are the rows about to be deleted.
                doomed.filters = plan.filters;
                gone = read_rows(conn, doomed, request.caller);
            }
            return delete_rows(conn, *plan.table, request.caller, plan.filters);
    }
    return {};
}

// Runs a write and answers it: with the written rows when asked, and nothing kept when the
// answer cannot be given (a single object requested but several or no rows touched).
void handle_write(database::Database& db, auth::AuthService& auth, const httplib::Request& req,
                  httplib::Response& res, WriteKind kind) {
    const Table& table = table_named(req.matches[1]);
    ApiRequest request = read_api_request(auth, req);
    WritePlan plan = parse_write(table, kind, request);
    const Preferences& prefer = request.prefer;

    auto conn = db.acquire();
    conn->act_as(request.caller.user_id);
    // Immediate takes SQLite's write lock at the start, so no other writer can step in between
    // reading the doomed rows and deleting them.
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    Rows gone;
    auto ids = run_write(*conn, plan, request, gone);
    if (prefer.single_object && ids.size() != 1) not_single(ids.size());
    // Written rows are read back by id, because an update may change the very columns its filters
    // test. This must happen before the transaction ends, or a rollback would leave nothing to
    // show.
    Rows rows = kind != WriteKind::Delete && prefer.representation
                    ? read_rows(*conn, plan.returning, request.caller, &ids)
                    : std::move(gone);
    // tx=rollback: the client wants to see the outcome without keeping it.
    if (!prefer.rollback) tx.commit();
    // A 204 answer cannot carry a body, so an update or delete that returns rows answers 200
    // instead.
    int status = kind == WriteKind::Insert ? 201 : 204;
    if (prefer.representation) {
        send_rows(res, status == 204 ? 200 : status, std::move(rows), prefer,
                  static_cast<long long>(ids.size()));
    } else {
        res.status = status;
        res.set_header("Content-Range", "*/" + std::to_string(ids.size()));
    }
}

}  // namespace

// The handlers keep references to db and auth, so both must outlive the server's use of them.
void mount_rest_routes(httplib::Server& server, database::Database& db, auth::AuthService& auth) {
    server.Post(R"(/rest/v1/rpc/([^/]+))", [&](const httplib::Request& req,
                                               httplib::Response& res) {
        guarded(res, send_rest_error, [&] {
            ApiRequest request = read_api_request(auth, req);
            // An empty body counts as no arguments, so a function can be called without sending
            // one.
            auto arguments = request.body.empty() ? nlohmann::json::object() : request.json_body();
            auto conn = db.acquire();
            conn->act_as(request.caller.user_id);
            auto result = rpc::call_function(*conn, request.caller, req.matches[1], arguments);
            send_json(res, 200, result.dump());
        });
    });

    server.Get(R"(/rest/v1/?)", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] {
            read_api_request(auth, req);
            send_json(res, 200, openapi_description().dump());
        });
    });

    server.Get(R"(/rest/v1/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_rest_error, [&] { handle_read(db, auth, req, res); });
    });

    auto write = [&](WriteKind kind) {
        // kind is captured by value because it is a parameter of write and is gone once write
        // returns.
        return [&db, &auth, kind](const httplib::Request& req, httplib::Response& res) {
            guarded(res, send_rest_error, [&] { handle_write(db, auth, req, res, kind); });
        };
    };
    server.Post(R"(/rest/v1/([^/]+))", write(WriteKind::Insert));
    server.Patch(R"(/rest/v1/([^/]+))", write(WriteKind::Update));
    server.Delete(R"(/rest/v1/([^/]+))", write(WriteKind::Delete));
}

}  // namespace corvane::rest
