/*
 * Holds the database schema as an ordered list of SQL scripts and runs those a database has not
 * had yet. The number of scripts already run is kept in SQLite's user_version and doubles as the
 * index of the next one, so new scripts go at the end and old ones keep their places. Editing a
 * script has no effect on databases that already ran it; they need a further script. The macros
 * are string literals, joined at compile time to the SQL around them.
 */
#include "store/migrations.hpp"

#include <array>
#include <string>

namespace corvane::store {

namespace {

// Text ids and timestamps are made by the database itself, so every insert path gets them.
#define UUID_V4 \
    "(lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||           \
     substr(lower(hex(randomblob(2))), 2) || '-' ||                                       \
     substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) || \
     '-' || lower(hex(randomblob(6))))"
// %f gives seconds with three decimals; the added zeros make six and the offset marks UTC, so
// 09:30:15.123 becomes 09:30:15.123000+00:00. The fixed width lets text order serve as time order.
// The outer parentheses are required, because SQLite takes an expression as a column's DEFAULT
// only inside them.
#define NOW "(strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')"
// A document's amount paid, set to the sum of its payments.
#define SETTLE(document)                                                                 \
    "UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments " \
    "WHERE document_id = " document ") WHERE id = " document ";"

// From the third script on, an invoice's payments and amount_paid keep each other in step. An
// invoice inserted with 50 paid gets a payment of 50. With payments of 30 and 20, writing 80 to
// amount_paid brings it back to 50. Moving a payment between documents settles both. Deleting the
// last payment sets 0, and the test for more than 0 stops that from making a new payment. The
// settling trigger on documents updates the column it watches, so it relies on SQLite's
// recursive_triggers staying off, its default. ON DELETE CASCADE works only where foreign_keys is
// on.
const std::array kMigrations = {
    // 1: accounts, business data and stored objects.
    R"sql(
CREATE TABLE auth_users (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    email TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    is_anonymous INTEGER NOT NULL DEFAULT 0,
    email_confirmed_at TEXT,
    last_sign_in_at TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE TABLE auth_sessions (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX auth_sessions_user ON auth_sessions(user_id);
CREATE TABLE auth_refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX auth_refresh_tokens_session ON auth_refresh_tokens(session_id);

CREATE TABLE organisations (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    name TEXT,
    created_by TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE TABLE organisation_members (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    org_id TEXT NOT NULL REFERENCES organisations(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'member',
    status TEXT NOT NULL DEFAULT 'active',
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    UNIQUE (org_id, user_id)
);
CREATE INDEX organisation_members_user ON organisation_members(user_id, status);

CREATE TABLE business_settings (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL UNIQUE,
    organisation_id TEXT,
    business_name TEXT,
    business_description TEXT,
    address TEXT,
    phone TEXT,
    email TEXT,
    vat_number TEXT,
    tax_number TEXT,
    fax_number TEXT,
    representative TEXT,
    banking_info TEXT,
    terms TEXT,
    currency_code TEXT,
    currency_symbol TEXT,
    primary_color TEXT,
    logo_url TEXT,
    logo_data_url TEXT,
    pdf_template TEXT,
    doc_prefix TEXT,
    tax_rate REAL,
    signature_data_url TEXT,
    signature_name TEXT,
    signature_title TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX business_settings_org ON business_settings(organisation_id);

CREATE TABLE clients (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    name TEXT NOT NULL,
    email TEXT,
    phone TEXT,
    address TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX clients_user ON clients(user_id);
CREATE INDEX clients_org ON clients(organisation_id);

CREATE TABLE products (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    name TEXT NOT NULL,
    description TEXT,
    price REAL NOT NULL DEFAULT 0,
    unit TEXT,
    sku TEXT,
    track_stock INTEGER NOT NULL DEFAULT 0,
    stock_qty REAL,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX products_user ON products(user_id);
CREATE INDEX products_org ON products(organisation_id);

CREATE TABLE documents (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    type TEXT NOT NULL,
    document_number TEXT,
    client_id TEXT,
    client_name TEXT,
    client_address TEXT,
    client_phone TEXT,
    client_tax_number TEXT,
    date TEXT,
    due_date TEXT,
    subject TEXT,
    status TEXT NOT NULL DEFAULT 'draft',
    payment_status TEXT,
    total REAL NOT NULL DEFAULT 0,
    tax_rate REAL,
    discount_amount REAL,
    discount_percent REAL,
    amount_paid REAL,
    payment_method TEXT,
    tin_number TEXT,
    sales_person TEXT,
    transport_and_food REAL,
    currency_code TEXT,
    currency_symbol TEXT NOT NULL DEFAULT '$',
    notes TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX documents_user ON documents(user_id, created_at);
CREATE INDEX documents_org ON documents(organisation_id, created_at);
CREATE INDEX documents_client ON documents(client_id);

CREATE TABLE document_items (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    document_id TEXT NOT NULL REFERENCES documents(id) ON DELETE CASCADE,
    name TEXT,
    price REAL NOT NULL DEFAULT 0,
    quantity REAL NOT NULL DEFAULT 1,
    unit TEXT,
    labour_rate REAL,
    sort_order INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX document_items_document ON document_items(document_id, sort_order);

-- A deleted client leaves its documents with the details copied into them, and no dangling id.
CREATE TRIGGER clients_release_documents AFTER DELETE ON clients BEGIN
    UPDATE documents SET client_id = NULL WHERE client_id = OLD.id;
END;

CREATE TABLE document_counters (
    scope TEXT NOT NULL,
    doc_type TEXT NOT NULL,
    last_value INTEGER NOT NULL,
    PRIMARY KEY (scope, doc_type)
);

CREATE TABLE storage_objects (
    bucket TEXT NOT NULL,
    name TEXT NOT NULL,
    owner TEXT NOT NULL,
    content_type TEXT NOT NULL,
    size INTEGER NOT NULL,
    blob_id TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    PRIMARY KEY (bucket, name)
);
)sql",
    // 2: the document a receipt or an invoice was made from, so a payment is counted once.
    R"sql(
ALTER TABLE documents ADD COLUMN source_document_id TEXT;
)sql",
    // 3: the payments of a document. Its amount_paid stays, kept equal to their sum, so that
    // every reader of it (lists, PDFs, figures, backups) goes on working.
    R"sql(
CREATE TABLE payments (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    document_id TEXT NOT NULL REFERENCES documents(id) ON DELETE CASCADE,
    date TEXT NOT NULL DEFAULT (date('now')),
    amount REAL NOT NULL CHECK (amount > 0),
    method TEXT,
    reference TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX payments_document ON payments(document_id, date);

-- What invoices already record as paid becomes their first payment.
INSERT INTO payments (document_id, date, amount, method)
SELECT id, coalesce(date, substr(created_at, 1, 10)), amount_paid, payment_method
FROM documents WHERE type = 'Invoice' AND amount_paid > 0;

CREATE TRIGGER payments_settle_insert AFTER INSERT ON payments BEGIN
    )sql" SETTLE("NEW.document_id") R"sql(
END;
CREATE TRIGGER payments_settle_update AFTER UPDATE ON payments BEGIN
    )sql" SETTLE("OLD.document_id") SETTLE("NEW.document_id") R"sql(
END;
CREATE TRIGGER payments_settle_delete AFTER DELETE ON payments BEGIN
    )sql" SETTLE("OLD.document_id") R"sql(
END;

-- An amount paid written straight to a document that has payments goes back to their sum.
CREATE TRIGGER documents_amount_paid_is_payments AFTER UPDATE OF amount_paid ON documents
WHEN EXISTS (SELECT 1 FROM payments WHERE document_id = NEW.id) BEGIN
    )sql" SETTLE("NEW.id") R"sql(
END;

-- An invoice written with an amount paid and no payments, as older clients and backups write
-- it, gets one payment of that amount.
CREATE TRIGGER invoices_paid_amount_inserted AFTER INSERT ON documents
WHEN NEW.type = 'Invoice' AND NEW.amount_paid > 0 BEGIN
    INSERT INTO payments (document_id, date, amount, method)
    VALUES (NEW.id, coalesce(NEW.date, date('now')), NEW.amount_paid, NEW.payment_method);
END;
CREATE TRIGGER invoices_paid_amount_updated AFTER UPDATE OF amount_paid ON documents
WHEN NEW.type = 'Invoice' AND NEW.amount_paid > 0
     AND NOT EXISTS (SELECT 1 FROM payments WHERE document_id = NEW.id) BEGIN
    INSERT INTO payments (document_id, date, amount, method)
    VALUES (NEW.id, date('now'), NEW.amount_paid, NEW.payment_method);
END;
)sql",
};

#undef UUID_V4
#undef NOW
#undef SETTLE

}  // namespace

// Reads the count, runs the scripts from that index on, then stores the new count. A database at 0
// runs all three; one at 2 runs only the script at index 2, which adds payments; one at 3 changes
// nothing. A count above the list's size also runs nothing and is left as it is, so a database
// with a later schema is not marked down.
void migrate(Connection& conn) {
    // The write lock is taken before the version is read. Otherwise two processes starting
    // together could both read 0 and both try to create the tables; this way the second can only
    // read the count the first left behind.
    Transaction tx(conn, Transaction::Mode::Immediate);
    // user_version is an integer in the database file's header that SQLite itself makes no use of;
    // a new file holds 0.
    auto& version_query = conn.prepare("PRAGMA user_version");
    version_query.step();
    auto version = static_cast<std::size_t>(version_query.integer(0));
    // Ends the read, so this statement is not left part way through while the scripts change the
    // schema.
    version_query.reset();
    // Order matters, since later scripts build on tables the earlier ones create: the third copies
    // amounts out of documents. An error thrown by one leaves the loop before the new version is
    // written.
    for (std::size_t i = version; i < kMigrations.size(); ++i) conn.exec(kMigrations[i]);
    if (version < kMigrations.size()) {
        conn.exec("PRAGMA user_version = " + std::to_string(kMigrations.size()));
    }
    // Nothing is permanent up to here: scripts and count take effect together, so a database does
    // not end up with a script's tables but the old number.
    tx.commit();
}

}  // namespace corvane::store
