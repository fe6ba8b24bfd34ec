/*
 * Brings a database up to the current schema by running, in order and in one transaction, the SQL
 * scripts it has not had yet; user_version in the database file counts those already run. The
 * scripts also put rules into triggers: payments drive amount_paid, issued documents refuse
 * changes, and writes to documents, their lines and payments add to document_events. Those
 * triggers call auth_uid() and history_paused(), which SQLite does not have itself, so a
 * connection that writes documents needs both registered. The trigger that settles amount_paid
 * updates the very column it watches, so recursive_triggers must stay off, as is SQLite's default.
 */
#include "database/migrations.hpp"

#include <array>
#include <string>

namespace corvane::database {

namespace {

// Text ids and timestamps are made by the database itself, so every insert path gets them.
#define UUID_V4 \
    "(lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||           \
     substr(lower(hex(randomblob(2))), 2) || '-' ||                                       \
     substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) || \
     '-' || lower(hex(randomblob(6))))"
// The time in UTC with six decimals: %f gives seconds with three, and the text added supplies
// three zeros and the offset, as in 2024-05-01T09:30:15.123000+00:00. The width is fixed, so
// comparing these values as text, as the indexes on created_at do, puts them in time order. The
// outer parentheses are required, since SQLite takes an expression as a DEFAULT only inside them.
// A default fills a column on insert only, so a statement that updates a row has to set updated_at
// itself. The macro is pasted into the scripts when compiling, so a change here reaches only
// tables created afterwards.
#define NOW "(strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')"
// A document's amount paid, set to the sum of its payments.
#define SETTLE(document)                                                                 \
    "UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments " \
    "WHERE document_id = " document ") WHERE id = " document ";"

// Entry i takes a database from version i to i + 1, so new entries go at the end: an edit to an
// entry already applied does not reach that database, and moving entries would make it run the
// wrong ones. To change a trigger, a later entry drops it and creates it again, as 6 does with
// triggers of 4 and 5. Order counts inside an entry too: 4 fills issued_at before it creates the
// history triggers, so old documents get no 'issued' event. Settling works from the rows: payments
// of 40 and 60 give 100, deleting the 60 gives 40, and deleting both gives 0.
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
    // 4: issued documents are locked, and every change to a document is recorded for good.
    // Issuing sets issued_at; documents of before count as issued when they are receipts, were
    // given any status but draft, or were paid on.
    R"sql(
ALTER TABLE documents ADD COLUMN issued_at TEXT;
UPDATE documents SET issued_at = updated_at
WHERE type = 'Receipt' OR coalesce(status, 'draft') <> 'draft' OR amount_paid > 0
   OR payment_status IN ('paid', 'partial');

-- Issued numbers have a sequence of their own per scope ('issued:' and the scope), drawn only
-- on issue, so a deleted draft leaves no hole in them; it continues after every number drawn
-- so far.
INSERT INTO document_counters (scope, doc_type, last_value)
SELECT 'issued:' || scope, doc_type, last_value FROM document_counters;

CREATE TRIGGER documents_issued_unchanged BEFORE UPDATE ON documents
WHEN OLD.issued_at IS NOT NULL AND (
    NEW.issued_at IS NOT OLD.issued_at OR NEW.type IS NOT OLD.type
    OR NEW.document_number IS NOT OLD.document_number OR NEW.date IS NOT OLD.date
    OR NEW.client_name IS NOT OLD.client_name OR NEW.client_address IS NOT OLD.client_address
    OR NEW.client_phone IS NOT OLD.client_phone
    OR NEW.client_tax_number IS NOT OLD.client_tax_number OR NEW.tin_number IS NOT OLD.tin_number
    OR NEW.total IS NOT OLD.total OR NEW.tax_rate IS NOT OLD.tax_rate
    OR NEW.discount_amount IS NOT OLD.discount_amount
    OR NEW.discount_percent IS NOT OLD.discount_percent
    OR NEW.transport_and_food IS NOT OLD.transport_and_food
    OR NEW.currency_code IS NOT OLD.currency_code OR NEW.currency_symbol IS NOT OLD.currency_symbol
    OR NEW.source_document_id IS NOT OLD.source_document_id
    -- The client may only be let go of, as a deleted client's documents are: they keep the
    -- details copied into them.
    OR (NEW.client_id IS NOT OLD.client_id AND NEW.client_id IS NOT NULL))
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;
CREATE TRIGGER documents_issued_kept BEFORE DELETE ON documents WHEN OLD.issued_at IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;
CREATE TRIGGER document_items_added_to_issued BEFORE INSERT ON document_items
WHEN EXISTS (SELECT 1 FROM documents WHERE id = NEW.document_id AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;
CREATE TRIGGER document_items_of_issued_changed BEFORE UPDATE ON document_items
WHEN EXISTS (SELECT 1 FROM documents WHERE id IN (OLD.document_id, NEW.document_id)
             AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;
CREATE TRIGGER document_items_of_issued_removed BEFORE DELETE ON document_items
WHEN EXISTS (SELECT 1 FROM documents WHERE id = OLD.document_id AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;

-- The history of each document: who did what when. It names no document by foreign key, so it
-- outlives a deleted draft, and nothing may change or remove its rows.
CREATE TABLE document_events (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    document_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    actor_id TEXT,
    action TEXT NOT NULL,
    field TEXT,
    old_value TEXT,
    new_value TEXT,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX document_events_document ON document_events(document_id, created_at);
CREATE TRIGGER document_events_unchanged BEFORE UPDATE ON document_events BEGIN
    SELECT RAISE(ABORT, 'The history of a document cannot be changed');
END;
CREATE TRIGGER document_events_kept BEFORE DELETE ON document_events BEGIN
    SELECT RAISE(ABORT, 'The history of a document cannot be changed');
END;

CREATE TRIGGER documents_created AFTER INSERT ON documents BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 new_value)
    SELECT NEW.id, NEW.user_id, NEW.organisation_id, auth_uid(), action, NEW.document_number
    FROM (SELECT 'created' AS action UNION ALL
          SELECT 'issued' WHERE NEW.issued_at IS NOT NULL);
END;
CREATE TRIGGER documents_changed AFTER UPDATE ON documents BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action, field,
                                 old_value, new_value)
    SELECT NEW.id, NEW.user_id, NEW.organisation_id, auth_uid(), 'changed', later.key,
           earlier.value, later.value
    FROM json_each(json_object(
             'type', NEW.type, 'document_number', NEW.document_number, 'client_id', NEW.client_id,
             'client_name', NEW.client_name, 'client_address', NEW.client_address,
             'client_phone', NEW.client_phone, 'client_tax_number', NEW.client_tax_number,
             'date', NEW.date, 'due_date', NEW.due_date, 'subject', NEW.subject,
             'status', NEW.status, 'payment_status', NEW.payment_status, 'total', NEW.total,
             'tax_rate', NEW.tax_rate, 'discount_amount', NEW.discount_amount,
             'discount_percent', NEW.discount_percent, 'amount_paid', NEW.amount_paid,
             'payment_method', NEW.payment_method, 'tin_number', NEW.tin_number,
             'sales_person', NEW.sales_person, 'transport_and_food', NEW.transport_and_food,
             'currency_code', NEW.currency_code, 'currency_symbol', NEW.currency_symbol,
             'notes', NEW.notes, 'source_document_id', NEW.source_document_id)) AS later
    JOIN json_each(json_object(
             'type', OLD.type, 'document_number', OLD.document_number, 'client_id', OLD.client_id,
             'client_name', OLD.client_name, 'client_address', OLD.client_address,
             'client_phone', OLD.client_phone, 'client_tax_number', OLD.client_tax_number,
             'date', OLD.date, 'due_date', OLD.due_date, 'subject', OLD.subject,
             'status', OLD.status, 'payment_status', OLD.payment_status, 'total', OLD.total,
             'tax_rate', OLD.tax_rate, 'discount_amount', OLD.discount_amount,
             'discount_percent', OLD.discount_percent, 'amount_paid', OLD.amount_paid,
             'payment_method', OLD.payment_method, 'tin_number', OLD.tin_number,
             'sales_person', OLD.sales_person, 'transport_and_food', OLD.transport_and_food,
             'currency_code', OLD.currency_code, 'currency_symbol', OLD.currency_symbol,
             'notes', OLD.notes, 'source_document_id', OLD.source_document_id)) AS earlier
      ON earlier.key = later.key
    WHERE later.value IS NOT earlier.value;
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 new_value)
    SELECT NEW.id, NEW.user_id, NEW.organisation_id, auth_uid(), 'issued', NEW.document_number
    WHERE OLD.issued_at IS NULL AND NEW.issued_at IS NOT NULL;
END;
CREATE TRIGGER documents_deleted AFTER DELETE ON documents BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 old_value)
    VALUES (OLD.id, OLD.user_id, OLD.organisation_id, auth_uid(), 'deleted',
            OLD.document_number);
END;

CREATE TRIGGER document_items_added AFTER INSERT ON document_items BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 new_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'line added',
           json_object('name', NEW.name, 'quantity', NEW.quantity, 'price', NEW.price)
    FROM documents AS d WHERE d.id = NEW.document_id;
END;
CREATE TRIGGER document_items_changed AFTER UPDATE ON document_items BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 old_value, new_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'line changed',
           json_object('name', OLD.name, 'quantity', OLD.quantity, 'price', OLD.price),
           json_object('name', NEW.name, 'quantity', NEW.quantity, 'price', NEW.price)
    FROM documents AS d WHERE d.id = NEW.document_id;
END;
CREATE TRIGGER document_items_removed AFTER DELETE ON document_items BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 old_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'line removed',
           json_object('name', OLD.name, 'quantity', OLD.quantity, 'price', OLD.price)
    FROM documents AS d WHERE d.id = OLD.document_id;
END;

CREATE TRIGGER payments_added AFTER INSERT ON payments BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 new_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'payment added',
           json_object('date', NEW.date, 'amount', NEW.amount, 'method', NEW.method)
    FROM documents AS d WHERE d.id = NEW.document_id;
END;
CREATE TRIGGER payments_changed AFTER UPDATE ON payments BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 old_value, new_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'payment changed',
           json_object('date', OLD.date, 'amount', OLD.amount, 'method', OLD.method),
           json_object('date', NEW.date, 'amount', NEW.amount, 'method', NEW.method)
    FROM documents AS d WHERE d.id = NEW.document_id;
END;
CREATE TRIGGER payments_removed AFTER DELETE ON payments BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 old_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'payment removed',
           json_object('date', OLD.date, 'amount', OLD.amount, 'method', OLD.method)
    FROM documents AS d WHERE d.id = OLD.document_id;
END;
)sql",
    // 5: credit notes name the issued invoice they credit, and together credit at most its
    // total; making one is recorded in the invoice's history.
    R"sql(
CREATE TRIGGER credit_notes_name_an_issued_invoice
BEFORE INSERT ON documents
WHEN NEW.type = 'Credit Note' AND NOT EXISTS (
    SELECT 1 FROM documents WHERE id = NEW.source_document_id AND type = 'Invoice'
    AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'A credit note must name the issued invoice it credits');
END;
CREATE TRIGGER credit_notes_name_an_issued_invoice_still
BEFORE UPDATE OF type, source_document_id ON documents
WHEN NEW.type = 'Credit Note' AND NOT EXISTS (
    SELECT 1 FROM documents WHERE id = NEW.source_document_id AND type = 'Invoice'
    AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'A credit note must name the issued invoice it credits');
END;
CREATE TRIGGER credit_notes_within_invoice BEFORE INSERT ON documents
WHEN NEW.type = 'Credit Note'
     AND coalesce(NEW.total, 0) + (SELECT coalesce(sum(total), 0) FROM documents
                                   WHERE type = 'Credit Note'
                                   AND source_document_id = NEW.source_document_id)
         > (SELECT total FROM documents WHERE id = NEW.source_document_id)
BEGIN
    SELECT RAISE(ABORT, 'A credit note may credit at most what is left of its invoice');
END;
CREATE TRIGGER credit_notes_within_invoice_still
BEFORE UPDATE OF type, total, source_document_id ON documents
WHEN NEW.type = 'Credit Note'
     AND coalesce(NEW.total, 0) + (SELECT coalesce(sum(total), 0) FROM documents
                                   WHERE type = 'Credit Note' AND id <> NEW.id
                                   AND source_document_id = NEW.source_document_id)
         > (SELECT total FROM documents WHERE id = NEW.source_document_id)
BEGIN
    SELECT RAISE(ABORT, 'A credit note may credit at most what is left of its invoice');
END;
CREATE TRIGGER invoices_credited AFTER INSERT ON documents WHEN NEW.type = 'Credit Note' BEGIN
    INSERT INTO document_events (document_id, user_id, organisation_id, actor_id, action,
                                 new_value)
    SELECT d.id, d.user_id, d.organisation_id, auth_uid(), 'credited', NEW.document_number
    FROM documents AS d WHERE d.id = NEW.source_document_id;
END;
)sql",
    // 6: a restored backup's issued documents come whole: their lines are written before they
    // are issued, and the document each was made from, and a credit note's invoice, are linked
    // after. A credit note without its invoice (one not in the file) is kept as it is.
    R"sql(
DROP TRIGGER documents_issued_unchanged;
CREATE TRIGGER documents_issued_unchanged BEFORE UPDATE ON documents
WHEN OLD.issued_at IS NOT NULL AND (
    NEW.issued_at IS NOT OLD.issued_at OR NEW.type IS NOT OLD.type
    OR NEW.document_number IS NOT OLD.document_number OR NEW.date IS NOT OLD.date
    OR NEW.client_name IS NOT OLD.client_name OR NEW.client_address IS NOT OLD.client_address
    OR NEW.client_phone IS NOT OLD.client_phone
    OR NEW.client_tax_number IS NOT OLD.client_tax_number OR NEW.tin_number IS NOT OLD.tin_number
    OR NEW.total IS NOT OLD.total OR NEW.tax_rate IS NOT OLD.tax_rate
    OR NEW.discount_amount IS NOT OLD.discount_amount
    OR NEW.discount_percent IS NOT OLD.discount_percent
    OR NEW.transport_and_food IS NOT OLD.transport_and_food
    OR NEW.currency_code IS NOT OLD.currency_code OR NEW.currency_symbol IS NOT OLD.currency_symbol
    -- The document it was made from may be named once, as a restore links it after the rows.
    OR (NEW.source_document_id IS NOT OLD.source_document_id
        AND OLD.source_document_id IS NOT NULL)
    -- The client may only be let go of, as a deleted client's documents are: they keep the
    -- details copied into them.
    OR (NEW.client_id IS NOT OLD.client_id AND NEW.client_id IS NOT NULL))
BEGIN
    SELECT RAISE(ABORT, 'Issued documents cannot be changed; make a credit note instead');
END;
DROP TRIGGER credit_notes_name_an_issued_invoice;
DROP TRIGGER credit_notes_name_an_issued_invoice_still;
CREATE TRIGGER credit_notes_name_an_issued_invoice
BEFORE INSERT ON documents
WHEN NEW.type = 'Credit Note' AND NEW.source_document_id IS NOT NULL AND NOT EXISTS (
    SELECT 1 FROM documents WHERE id = NEW.source_document_id AND type = 'Invoice'
    AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'A credit note must name the issued invoice it credits');
END;
CREATE TRIGGER credit_notes_name_an_issued_invoice_still
BEFORE UPDATE OF type, source_document_id ON documents
WHEN NEW.type = 'Credit Note' AND NEW.source_document_id IS NOT NULL AND NOT EXISTS (
    SELECT 1 FROM documents WHERE id = NEW.source_document_id AND type = 'Invoice'
    AND issued_at IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'A credit note must name the issued invoice it credits');
END;
)sql",
    // 7: recurring invoices: each schedule names the invoice it copies, and every date made is
    // recorded once, so a date cannot be made twice by overlapping starts or a restart.
    R"sql(
CREATE TABLE recurring_schedules (
    id TEXT PRIMARY KEY DEFAULT )sql" UUID_V4 R"sql(,
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    template_document_id TEXT NOT NULL,
    frequency TEXT NOT NULL DEFAULT 'monthly'
        CHECK (frequency IN ('weekly', 'fortnightly', 'monthly', 'quarterly', 'yearly')),
    day_of_month INTEGER CHECK (day_of_month BETWEEN 1 AND 31),
    start_date TEXT NOT NULL,
    end_after INTEGER CHECK (end_after > 0),
    end_on TEXT,
    skip_weekends INTEGER NOT NULL DEFAULT 0,
    make_as TEXT NOT NULL DEFAULT 'draft' CHECK (make_as IN ('draft', 'issued')),
    paused INTEGER NOT NULL DEFAULT 0,
    next_date TEXT,
    last_made TEXT,
    made_count INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    updated_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(
);
CREATE INDEX recurring_schedules_user ON recurring_schedules(user_id);
CREATE INDEX recurring_schedules_org ON recurring_schedules(organisation_id);

CREATE TABLE recurring_runs (
    schedule_id TEXT NOT NULL REFERENCES recurring_schedules(id) ON DELETE CASCADE,
    run_date TEXT NOT NULL,
    document_id TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT )sql" NOW R"sql(,
    PRIMARY KEY (schedule_id, run_date)
);
)sql",
    // 8: a list of one document type, newest first, and the count of each type go straight to
    // the owner's (or the organisation's) documents of that type.
    R"sql(
CREATE INDEX documents_user_type ON documents(user_id, type, created_at);
CREATE INDEX documents_org_type ON documents(organisation_id, type, created_at);
)sql",
    // 9: the texts of the payment reminders, kept with the business's settings as JSON.
    R"sql(
ALTER TABLE business_settings ADD COLUMN payment_reminders TEXT
    CHECK (length(payment_reminders) <= 20000);
)sql",
    // 10: a restore writes the history that a backup brings as it was recorded, and its own
    // writes of the rows add none.
    R"sql(
CREATE TRIGGER document_events_paused BEFORE INSERT ON document_events WHEN history_paused()
BEGIN
    SELECT RAISE(IGNORE);
END;
)sql",
    // 11: one kind of entry in the history, such as the reminders sent, goes straight to the
    // owner's (or the organisation's) entries of that kind.
    R"sql(
CREATE INDEX document_events_user_action ON document_events(user_id, action);
CREATE INDEX document_events_org_action ON document_events(organisation_id, action);
)sql",
};

#undef UUID_V4
#undef NOW
#undef SETTLE

}  // namespace

// Reads how many scripts the database has had, runs the rest and stores the new count, all inside
// one transaction. A new database has count 0 and gets all 11 scripts; one that is up to date only
// has its count read, so calling this at each start is fine. It has to finish before other code
// uses the tables or columns that the scripts add. The caller must not have a transaction open on
// the same connection, as SQLite does not nest BEGIN.
void migrate(Connection& conn) {
    // An immediate transaction takes SQLite's write lock before the version is read, not at the
    // first change. Two processes starting together therefore cannot both read version 10 and both
    // run script 11, where the second would fail on an index that already exists. The later one
    // gets the lock only after the first has finished, and then reads 11 and has nothing to do.
    // Moving the read above this line would bring that race back.
    Transaction tx(conn, Transaction::Mode::Immediate);
    // The count comes from the database file itself and not from a table, so it can be read before
    // script 1 has created anything. The statement is held by reference and is not owned here,
    // which is why it is reset below and not simply left to go out of scope.
    auto& version_query = conn.prepare("PRAGMA user_version");
    version_query.step();
    // The value is copied out while the statement still stands on its row, as the column cannot be
    // read after the reset. It is the number of scripts already run and, since the array counts
    // from 0, also the index of the next one: version 9 means that entries 0 to 8 are done and
    // entry 9, the script numbered 10, comes next. The cast gives it the type of size(), with
    // which it is compared.
    auto version = static_cast<std::size_t>(version_query.integer(0));
    // A statement left on its row counts as still running. SQLite refuses some schema changes,
    // such as dropping a table, while another statement on the connection is reading, and an
    // unfinished read would also hold its read transaction open after the commit. The reset
    // therefore comes before the first script.
    version_query.reset();
    // From version 9 this runs entries 9 and 10, which are scripts 10 and 11. They must run in
    // ascending order, because later scripts build on earlier ones: 3 creates triggers on the
    // tables of 1, and 6 drops triggers that 4 and 5 created. A script may hold many statements,
    // so exec has to carry on to the end of the text and not stop after the first one. The text
    // cannot simply be split at semicolons either, as trigger bodies contain them between BEGIN
    // and END.
    for (std::size_t i = version; i < kMigrations.size(); ++i) conn.exec(kMigrations[i]);
    // Without pending scripts nothing is written, so an ordinary start leaves the file as it was.
    // The test is "less than" and not "different" for databases written by a newer program: at
    // version 12 with 11 entries here, the loop does not run and the count stays 12. Setting it
    // back to 11 would make the newer program run script 12 a second time.
    if (version < kMigrations.size()) {
        conn.exec("PRAGMA user_version = " + std::to_string(kMigrations.size()));
    }
    // Tables, triggers and the new count become visible to other connections at this one moment,
    // so they see the old schema or the complete new one and nothing in between. If a script
    // throws, this line is not reached and the count is not committed, so the next start begins
    // again from the same version. A script must therefore not contain a COMMIT of its own, which
    // would end the transaction halfway.
    tx.commit();
}

}  // namespace corvane::database
