#include "rest/schema.hpp"

namespace corvane::rest {

namespace {

using enum ColumnType;

std::vector<Table> make_tables() {
    const std::vector<Column> ownership = {
        {"id", Uuid}, {"user_id", Uuid}, {"organisation_id", Uuid}};
    auto owned = [&](std::string name, std::vector<Column> own,
                     std::vector<std::string> keys = {}) {
        std::vector<Column> columns = ownership;
        columns.insert(columns.end(), own.begin(), own.end());
        columns.push_back({"created_at", Timestamp});
        columns.push_back({"updated_at", Timestamp});
        return Table{std::move(name), Access::Owned, std::move(columns), std::move(keys)};
    };
    return {
        Table{"organisations",
              Access::MemberOrganisation,
              {{"id", Uuid},
               {"name", Text},
               {"created_by", Uuid},
               {"created_at", Timestamp},
               {"updated_at", Timestamp}},
              {}},
        Table{"organisation_members",
              Access::OwnMembership,
              {{"id", Uuid},
               {"org_id", Uuid},
               {"user_id", Uuid},
               {"role", Text},
               {"status", Text},
               {"created_at", Timestamp}},
              {}},
        owned("business_settings",
              {{"business_name", Text},
               {"business_description", Text},
               {"address", Text},
               {"phone", Text},
               {"email", Text},
               {"vat_number", Text},
               {"tax_number", Text},
               {"fax_number", Text},
               {"representative", Text},
               {"banking_info", Text},
               {"terms", Text},
               {"currency_code", Text},
               {"currency_symbol", Text},
               {"primary_color", Text},
               {"logo_url", Text},
               {"logo_data_url", Text},
               {"pdf_template", Text},
               {"doc_prefix", Text},
               {"tax_rate", Number},
               {"signature_data_url", Text},
               {"signature_name", Text},
               {"signature_title", Text},
               {"payment_reminders", Text}},
              {"user_id"}),
        owned("clients", {{"name", Text}, {"email", Text}, {"phone", Text}, {"address", Text}}),
        owned("products", {{"name", Text},
                           {"description", Text},
                           {"price", Number},
                           {"unit", Text},
                           {"sku", Text},
                           {"track_stock", Boolean},
                           {"stock_qty", Number}}),
        owned("documents", {{"type", Text},
                            {"document_number", Text},
                            {"client_id", Uuid},
                            {"client_name", Text},
                            {"client_address", Text},
                            {"client_phone", Text},
                            {"client_tax_number", Text},
                            {"date", Date},
                            {"due_date", Date},
                            {"subject", Text},
                            {"status", Text},
                            {"payment_status", Text},
                            {"total", Number},
                            {"tax_rate", Number},
                            {"discount_amount", Number},
                            {"discount_percent", Number},
                            {"amount_paid", Number},
                            {"payment_method", Text},
                            {"tin_number", Text},
                            {"sales_person", Text},
                            {"transport_and_food", Number},
                            {"currency_code", Text},
                            {"currency_symbol", Text},
                            {"notes", Text},
                            {"source_document_id", Uuid},
                            {"issued_at", Timestamp}}),
        Table{"document_events",
              Access::OwnedHistory,
              {{"id", Uuid},
               {"document_id", Uuid},
               {"user_id", Uuid},
               {"organisation_id", Uuid},
               {"actor_id", Uuid},
               {"action", Text},
               {"field", Text},
               {"old_value", Text},
               {"new_value", Text},
               {"created_at", Timestamp}},
              {}},
        owned("recurring_schedules", {{"template_document_id", Uuid},
                                      {"frequency", Text},
                                      {"day_of_month", Integer},
                                      {"start_date", Date},
                                      {"end_after", Integer},
                                      {"end_on", Date},
                                      {"skip_weekends", Boolean},
                                      {"make_as", Text},
                                      {"paused", Boolean},
                                      {"next_date", Date},
                                      {"last_made", Date},
                                      {"made_count", Integer}}),
        Table{"document_items",
              Access::FollowsDocument,
              {{"id", Uuid},
               {"document_id", Uuid},
               {"name", Text},
               {"price", Number},
               {"quantity", Number},
               {"unit", Text},
               {"labour_rate", Number},
               {"sort_order", Integer},
               {"created_at", Timestamp}},
              {}},
        Table{"payments",
              Access::FollowsDocument,
              {{"id", Uuid},
               {"document_id", Uuid},
               {"date", Date},
               {"amount", Number},
               {"method", Text},
               {"reference", Text},
               {"created_at", Timestamp}},
              {}},
    };
}

}  // namespace

const Column* Table::column(std::string_view wanted) const {
    for (const auto& c : columns) {
        if (c.name == wanted) return &c;
    }
    return nullptr;
}

const std::vector<Table>& tables() {
    static const std::vector<Table> all = make_tables();
    return all;
}

const Table* find_table(std::string_view name) {
    for (const auto& t : tables()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const std::vector<ForeignKey>& foreign_keys() {
    static const std::vector<ForeignKey> all = {
        {"document_items", "document_id", "documents", "id"},
        {"payments", "document_id", "documents", "id"},
        {"documents", "client_id", "clients", "id"},
        {"organisation_members", "org_id", "organisations", "id"},
    };
    return all;
}

}  // namespace corvane::rest
