#include "rpc/import_backup.hpp"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "http/errors.hpp"
#include "rest/schema.hpp"
#include "rest/sql.hpp"
#include "rest/values.hpp"
#include "rpc/row_writes.hpp"

namespace corvane::rpc {

namespace {

// Far beyond any one business's records, yet small enough for one transaction.
constexpr std::size_t kMaxClients = 20000;
constexpr std::size_t kMaxDocuments = 50000;
constexpr std::size_t kMaxItems = 500000;
constexpr std::size_t kMaxPaymentsPerDocument = 1000;
constexpr std::size_t kMaxEventsPerDocument = 10000;
constexpr std::size_t kMaxEvents = 1000000;

const nlohmann::json& list_of(const nlohmann::json& backup, const char* name, std::size_t limit) {
    static const nlohmann::json none = nlohmann::json::array();
    auto it = backup.find(name);
    if (it == backup.end() || it->is_null()) return none;
    if (!it->is_array()) refuse_argument(std::string("The backup's ") + name + " are not a list");
    if (it->size() > limit) {
        throw errors::too_many("A backup may hold at most " + std::to_string(limit) + " " + name);
    }
    return *it;
}

std::size_t count_of(const nlohmann::json& document, const char* name) {
    auto list = document.is_object() ? document.find(name) : document.end();
    return list != document.end() && list->is_array() ? list->size() : 0;
}

// The rows written while restoring make no history of their own: the file brings theirs.
class HistoryPaused {
  public:
    explicit HistoryPaused(database::Connection& conn) : conn_(conn) { conn.pause_history(true); }
    HistoryPaused(const HistoryPaused&) = delete;
    HistoryPaused& operator=(const HistoryPaused&) = delete;
    ~HistoryPaused() { conn_.pause_history(false); }

  private:
    database::Connection& conn_;
};

// Writes the history that the file gives a document as its restored row's history: who did what
// when, as recorded, owned as the row is whatever the file says. The restore itself comes last.
void restore_history(database::Connection& conn, const std::string& user,
                     const std::string& document_id, const nlohmann::json& events,
                     const std::string& label) {
    const auto& table = *rest::find_table("document_events");
    const char* restored[] = {"actor_id",  "action",    "field",
                              "old_value", "new_value", "created_at"};
    auto& write = conn.prepare(
        std::string("INSERT INTO document_events (document_id, user_id, organisation_id, "
                    "actor_id, action, field, old_value, new_value, created_at) "
                    "SELECT id, user_id, organisation_id, ?, ?, ?, ?, ?, coalesce(?, ") +
        rest::kNowSql + ") FROM documents WHERE id = ?");
    if (!events.is_null() && !events.is_array())
        refuse_argument(label + ": its events are not a list");
    for (std::size_t i = 0; events.is_array() && i < events.size(); ++i) {
        std::string event_label = label + ", event " + std::to_string(i + 1);
        auto event = without_columns(events[i], event_label,
                                     {"id", "document_id", "user_id", "organisation_id"});
        try {
            for (const auto& [key, value] : event.items()) {
                if (!table.column(key)) throw errors::undefined_column("document_events", key);
            }
            for (int c = 0; c < 6; ++c) {
                auto value = event.value(restored[c], nlohmann::json());
                write.bind(c + 1, rest::json_value(*table.column(restored[c]), value));
            }
            if (event.value("action", nlohmann::json()).is_null())
                throw errors::not_null_violation("document_events", "action");
        } catch (const ApiError& error) {
            throw errors::labelled(event_label, error);
        }
        write.bind(7, document_id);
        write.step();
        write.reset();
    }
    auto& restore = conn.prepare(
        "INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action, "
        "new_value) SELECT id, user_id, organisation_id, ?, 'restored', document_number "
        "FROM documents WHERE id = ?");
    restore.bind(1, user);
    restore.bind(2, document_id);
    restore.step();
    restore.reset();
}

// Whether a document from a file of before issuing counts as issued: a receipt, one given any
// status but draft, or one paid on, as the database counted its own documents when issuing came.
bool counted_as_issued(const nlohmann::json& document) {
    auto text = [&](const char* name) {
        auto found = document.find(name);
        return found != document.end() && found->is_string() ? found->get<std::string>() : "";
    };
    auto status = document.find("status");
    bool given_a_status = status != document.end() && !status->is_null() &&
                          !(status->is_string() && status->get<std::string>() == "draft");
    auto paid = document.find("amount_paid");
    bool paid_on = paid != document.end() && paid->is_number() && paid->get<double>() > 0;
    auto payments = document.find("payments");
    bool has_payments = payments != document.end() && payments->is_array() && !payments->empty();
    std::string payment_status = text("payment_status");
    return text("type") == "Receipt" || given_a_status || paid_on || has_payments ||
           payment_status == "paid" || payment_status == "partial";
}

}  // namespace

nlohmann::json import_backup(database::Connection& conn, const std::string& user,
                             const std::optional<std::string>& organisation,
                             const nlohmann::json& backup) {
    if (!backup.is_object())
        refuse_argument("A backup is a record of settings, clients and documents");
    const auto& clients = list_of(backup, "clients", kMaxClients);
    const auto& documents = list_of(backup, "documents", kMaxDocuments);
    std::size_t item_total = 0;
    std::size_t event_total = 0;
    for (const auto& document : documents) {
        item_total += count_of(document, "items");
        auto events = count_of(document, "events");
        if (events > kMaxEventsPerDocument) {
            throw errors::too_many("A document may hold at most " +
                                   std::to_string(kMaxEventsPerDocument) + " events");
        }
        event_total += events;
    }
    if (item_total > kMaxItems) {
        throw errors::too_many("A backup may hold at most " + std::to_string(kMaxItems) + " items");
    }
    if (event_total > kMaxEvents) {
        throw errors::too_many("A backup may hold at most " + std::to_string(kMaxEvents) +
                               " events");
    }
    // Rows first, with their history paused; then the history the file brings, once every
    // restored document has its new id.
    std::vector<std::pair<std::string, nlohmann::json>> histories;  // new id, file's events
    std::optional<HistoryPaused> paused(std::in_place, conn);

    const nlohmann::json owner = {
        {"user_id", user},
        {"organisation_id", organisation ? nlohmann::json(*organisation) : nlohmann::json()}};
    auto owned = [&](const nlohmann::json& row, const std::string& label) {
        auto copy = without_columns(
            row, label, {"id", "user_id", "organisation_id", "created_at", "updated_at"});
        copy.update(owner);
        return copy;
    };

    if (auto settings = backup.find("settings"); settings != backup.end() && !settings->is_null()) {
        rest::InsertOptions upsert;
        upsert.upsert = true;
        upsert.on_conflict = {"user_id"};
        insert_row(conn, "business_settings", user, owned(*settings, "settings"), "settings",
                   upsert);
    }

    std::map<std::string, std::string> new_client_ids;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        std::string label = "clients row " + std::to_string(i + 1);
        auto id = insert_row(conn, "clients", user, owned(clients[i], label), label);
        if (auto old = clients[i].find("id"); old != clients[i].end() && old->is_string()) {
            new_client_ids[old->get<std::string>()] = id;
        }
    }

    std::map<std::string, std::string> new_ids_of_documents;
    const auto& issued_column = *rest::find_table("documents")->column("issued_at");
    std::vector<std::pair<std::string, std::string>> made_from;  // new id, source's old id
    for (std::size_t i = 0; i < documents.size(); ++i) {
        std::string label = "documents row " + std::to_string(i + 1);
        auto row = owned(documents[i], label);
        nlohmann::json items = row.contains("items") ? row["items"] : nlohmann::json();
        row.erase("items");
        nlohmann::json payments = row.contains("payments") ? row["payments"] : nlohmann::json();
        row.erase("payments");
        nlohmann::json events = row.contains("events") ? row["events"] : nlohmann::json();
        row.erase("events");
        if (payments.is_array() && payments.size() > kMaxPaymentsPerDocument) {
            throw errors::too_many("A document may hold at most " +
                                   std::to_string(kMaxPaymentsPerDocument) + " payments");
        }
        // Listed payments make up the amount paid. A file from before payments were kept has
        // none, and its invoice's amount paid becomes one payment as the document is written.
        if (payments.is_array() && !payments.empty()) row.erase("amount_paid");
        // A client that was not in the file is not linked; the copied client details stay.
        auto link = row.find("client_id");
        auto linked = link != row.end() && link->is_string()
                          ? new_client_ids.find(link->get<std::string>())
                          : new_client_ids.end();
        row["client_id"] =
            linked == new_client_ids.end() ? nlohmann::json() : nlohmann::json(linked->second);
        // The document it was made from is linked once every document of the file has its
        // new id; one that was not in the file is not linked.
        auto source = row.find("source_document_id");
        std::string old_source =
            source != row.end() && source->is_string() ? source->get<std::string>() : "";
        row["source_document_id"] = nullptr;
        // An issued document takes its lines first, and is issued once they are in. A file from
        // before documents were issued says nothing of it: its documents count as issued by the
        // rule the database applied to its own documents then, as of the restore, whose time
        // the restored rows take too.
        bool issued = row.contains("issued_at") ? !row["issued_at"].is_null()
                                                : counted_as_issued(documents[i]);
        nlohmann::json issued_at = row.value("issued_at", nlohmann::json());
        row.erase("issued_at");
        auto id = insert_row(conn, "documents", user, row, label);
        if (!old_source.empty()) made_from.emplace_back(id, old_source);
        histories.emplace_back(id, std::move(events));
        if (auto old = documents[i].find("id"); old != documents[i].end() && old->is_string()) {
            new_ids_of_documents[old->get<std::string>()] = id;
        }
        if (!items.is_null())
            insert_document_rows(conn, user, "document_items", "item", id, items, label);
        if (!payments.is_null())
            insert_document_rows(conn, user, "payments", "payment", id, payments, label);
        if (issued) {
            auto& issue = conn.prepare(
                "UPDATE documents SET issued_at = coalesce(?, updated_at) WHERE id = ?");
            issue.bind(1, rest::json_value(issued_column, issued_at));
            issue.bind(2, id);
            issue.step();
            issue.reset();
        }
    }
    auto& link_source = conn.prepare("UPDATE documents SET source_document_id = ? WHERE id = ?");
    for (const auto& [id, old_source] : made_from) {
        auto source = new_ids_of_documents.find(old_source);
        if (source == new_ids_of_documents.end()) continue;
        link_source.bind(1, source->second);
        link_source.bind(2, id);
        link_source.step();
        link_source.reset();
    }
    paused.reset();
    for (std::size_t i = 0; i < histories.size(); ++i) {
        restore_history(conn, user, histories[i].first, histories[i].second,
                        "documents row " + std::to_string(i + 1));
    }
    return {{"clients", clients.size()}, {"documents", documents.size()}, {"items", item_total}};
}

}  // namespace corvane::rpc
