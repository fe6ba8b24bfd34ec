PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE auth_users (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    email TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    is_anonymous INTEGER NOT NULL DEFAULT 0,
    email_confirmed_at TEXT,
    last_sign_in_at TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO auth_users VALUES('801592b7-9991-4ed0-80b0-eca7e86a44aa','before-issuing@example.com','$argon2id$v=19$m=65536,t=2,p=1$4CB5vXFBP8t8AKVa5KcHZQ$07IUWMWrexrz2G/3sBeISEcmFGh9rzi69AC5fAJoJzI',0,'2026-12-15T16:59:35.763000+00:00',NULL,'2026-12-15T16:59:34.895000+00:00','2026-12-15T16:59:35.763000+00:00');
CREATE TABLE auth_sessions (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO auth_sessions VALUES('afc05911-06a8-40d0-ab3d-66c49bed9f64','801592b7-9991-4ed0-80b0-eca7e86a44aa',0,'2026-12-15T16:59:34.895000+00:00');
CREATE TABLE auth_refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO auth_refresh_tokens VALUES('aee7e1f4e654430d0f7904a2afa6342b552e4f7069a3bc26b162cd42489ea066','afc05911-06a8-40d0-ab3d-66c49bed9f64',0,'2026-12-15T16:59:34.895000+00:00');
CREATE TABLE organisations (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    name TEXT,
    created_by TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO organisations VALUES('73336925-c742-432e-82ae-d6307e16094e','Chipo Farms','801592b7-9991-4ed0-80b0-eca7e86a44aa','2026-12-15T16:59:35.786000+00:00','2026-12-15T16:59:35.786000+00:00');
CREATE TABLE organisation_members (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    org_id TEXT NOT NULL REFERENCES organisations(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'member',
    status TEXT NOT NULL DEFAULT 'active',
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    UNIQUE (org_id, user_id)
);
INSERT INTO organisation_members VALUES('6e532f67-6f9d-4c51-a48c-9254fc998e93','73336925-c742-432e-82ae-d6307e16094e','801592b7-9991-4ed0-80b0-eca7e86a44aa','owner','active','2026-12-15T16:59:35.786000+00:00');
CREATE TABLE business_settings (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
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
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO business_settings VALUES('b9c68435-0635-4624-adf1-e44d7151d792','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Chipo Farms',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'USD','$',NULL,NULL,NULL,NULL,'CF',15.0,NULL,NULL,NULL,'2026-12-15T16:59:35.799000+00:00','2026-12-15T16:59:35.799000+00:00');
CREATE TABLE clients (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    name TEXT NOT NULL,
    email TEXT,
    phone TEXT,
    address TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO clients VALUES('7a7326d0-0b17-4524-af7f-03a96c8299cb','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Farmer Dube',NULL,'0771234567',NULL,'2026-12-15T16:59:35.813000+00:00','2026-12-15T16:59:35.813000+00:00');
CREATE TABLE products (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    user_id TEXT NOT NULL,
    organisation_id TEXT,
    name TEXT NOT NULL,
    description TEXT,
    price REAL NOT NULL DEFAULT 0,
    unit TEXT,
    sku TEXT,
    track_stock INTEGER NOT NULL DEFAULT 0,
    stock_qty REAL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
CREATE TABLE documents (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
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
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
, source_document_id TEXT);
INSERT INTO documents VALUES('f02a863d-15c6-42cd-8ec3-7b1abe7912da','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Quote','CF-0001','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-09-01',NULL,NULL,'invoiced',NULL,115.0,15.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'USD','$',NULL,'2026-12-15T16:59:35.837000+00:00','2026-12-15T16:59:35.837000+00:00',NULL);
INSERT INTO documents VALUES('8ee3ad53-e0d9-4fd1-911b-43349176970c','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Invoice','CF-0001','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-09-05','2026-10-05',NULL,'sent',NULL,115.0,15.0,NULL,NULL,115.0,NULL,NULL,NULL,NULL,'USD','$',NULL,'2026-12-15T16:59:35.851000+00:00','2026-12-15T16:59:35.851000+00:00','f02a863d-15c6-42cd-8ec3-7b1abe7912da');
INSERT INTO documents VALUES('b0400758-fc3c-43ad-bf00-8ed897867a37','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Invoice','CF-0002','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-10-01','2026-10-31',NULL,'sent',NULL,230.0,NULL,10.0,NULL,100.0,NULL,NULL,NULL,NULL,'USD','$',NULL,'2026-12-15T16:59:35.910000+00:00','2026-12-15T16:59:35.910000+00:00',NULL);
INSERT INTO documents VALUES('5730b21a-9524-4d3d-ba0f-ab5114098b53','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Invoice','CF-0003','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-11-01',NULL,NULL,'draft',NULL,40.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'USD','$','Not yet sent','2026-12-15T16:59:35.941000+00:00','2026-12-15T16:59:35.941000+00:00',NULL);
INSERT INTO documents VALUES('53c6c4dd-6c7c-41aa-abe5-7064f92bfd76','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Receipt','CF-0001','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-09-20',NULL,NULL,'draft',NULL,115.0,NULL,NULL,NULL,115.0,'Cash',NULL,NULL,NULL,'USD','$',NULL,'2026-12-15T16:59:35.959000+00:00','2026-12-15T16:59:35.959000+00:00','8ee3ad53-e0d9-4fd1-911b-43349176970c');
INSERT INTO documents VALUES('ffe83ad6-0f9a-4775-bb2d-d1710c7eeeee','801592b7-9991-4ed0-80b0-eca7e86a44aa',NULL,'Delivery Note','CF-0001','7a7326d0-0b17-4524-af7f-03a96c8299cb','Farmer Dube',NULL,NULL,NULL,'2026-09-06',NULL,NULL,'draft',NULL,0.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'USD','$',NULL,'2026-12-15T16:59:35.972000+00:00','2026-12-15T16:59:35.972000+00:00','8ee3ad53-e0d9-4fd1-911b-43349176970c');
CREATE TABLE document_items (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    document_id TEXT NOT NULL REFERENCES documents(id) ON DELETE CASCADE,
    name TEXT,
    price REAL NOT NULL DEFAULT 0,
    quantity REAL NOT NULL DEFAULT 1,
    unit TEXT,
    labour_rate REAL,
    sort_order INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO document_items VALUES('98840543-f60f-445c-a5db-f50612593a8b','f02a863d-15c6-42cd-8ec3-7b1abe7912da','Seed maize',50.0,2.0,'bag',NULL,0,'2026-12-15T16:59:35.837000+00:00');
INSERT INTO document_items VALUES('b817d1c3-4717-49e5-b6f2-63f025192b80','8ee3ad53-e0d9-4fd1-911b-43349176970c','Seed maize',50.0,2.0,'bag',NULL,0,'2026-12-15T16:59:35.851000+00:00');
INSERT INTO document_items VALUES('b26c22d4-239f-4128-8072-c27b23c81291','b0400758-fc3c-43ad-bf00-8ed897867a37','Fertiliser',80.0,2.0,'bag',NULL,0,'2026-12-15T16:59:35.911000+00:00');
INSERT INTO document_items VALUES('98d73b52-6e2c-4d06-88e9-dca45da846d7','b0400758-fc3c-43ad-bf00-8ed897867a37','Delivery',80.0,1.0,NULL,5.0,1,'2026-12-15T16:59:35.911000+00:00');
INSERT INTO document_items VALUES('655243d8-d254-439e-a8e8-2038df581f84','5730b21a-9524-4d3d-ba0f-ab5114098b53','Hoe',20.0,2.0,NULL,NULL,0,'2026-12-15T16:59:35.941000+00:00');
INSERT INTO document_items VALUES('878fb3c5-0ddc-4b7d-be59-b9852baab715','53c6c4dd-6c7c-41aa-abe5-7064f92bfd76','Seed maize',115.0,1.0,NULL,NULL,0,'2026-12-15T16:59:35.960000+00:00');
INSERT INTO document_items VALUES('260ebff1-7a21-4753-bf29-08795c62540b','ffe83ad6-0f9a-4775-bb2d-d1710c7eeeee','Seed maize',0.0,2.0,'bag',NULL,0,'2026-12-15T16:59:35.972000+00:00');
CREATE TABLE document_counters (
    scope TEXT NOT NULL,
    doc_type TEXT NOT NULL,
    last_value INTEGER NOT NULL,
    PRIMARY KEY (scope, doc_type)
);
INSERT INTO document_counters VALUES('org:73336925-c742-432e-82ae-d6307e16094e','Quote',1);
INSERT INTO document_counters VALUES('org:73336925-c742-432e-82ae-d6307e16094e','Invoice',3);
INSERT INTO document_counters VALUES('org:73336925-c742-432e-82ae-d6307e16094e','Receipt',1);
INSERT INTO document_counters VALUES('org:73336925-c742-432e-82ae-d6307e16094e','Delivery Note',1);
CREATE TABLE storage_objects (
    bucket TEXT NOT NULL,
    name TEXT NOT NULL,
    owner TEXT NOT NULL,
    content_type TEXT NOT NULL,
    size INTEGER NOT NULL,
    blob_id TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    PRIMARY KEY (bucket, name)
);
CREATE TABLE payments (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    document_id TEXT NOT NULL REFERENCES documents(id) ON DELETE CASCADE,
    date TEXT NOT NULL DEFAULT (date('now')),
    amount REAL NOT NULL CHECK (amount > 0),
    method TEXT,
    reference TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO payments VALUES('cfce4358-350a-4295-b746-7adbcbc9bd4a','8ee3ad53-e0d9-4fd1-911b-43349176970c','2026-09-10',60.0,'Cash',NULL,'2026-12-15T16:59:35.871000+00:00');
INSERT INTO payments VALUES('d97ba2fc-f859-4431-b63b-6f95b26c443a','8ee3ad53-e0d9-4fd1-911b-43349176970c','2026-09-20',55.0,'Bank Transfer','TX-204','2026-12-15T16:59:35.882000+00:00');
INSERT INTO payments VALUES('52e1a229-e399-4808-9846-87d63f071497','b0400758-fc3c-43ad-bf00-8ed897867a37','2026-10-15',100.0,'EcoCash','EC-77','2026-12-15T16:59:35.930000+00:00');
CREATE INDEX auth_sessions_user ON auth_sessions(user_id);
CREATE INDEX auth_refresh_tokens_session ON auth_refresh_tokens(session_id);
CREATE INDEX organisation_members_user ON organisation_members(user_id, status);
CREATE INDEX business_settings_org ON business_settings(organisation_id);
CREATE INDEX clients_user ON clients(user_id);
CREATE INDEX clients_org ON clients(organisation_id);
CREATE INDEX products_user ON products(user_id);
CREATE INDEX products_org ON products(organisation_id);
CREATE INDEX documents_user ON documents(user_id, created_at);
CREATE INDEX documents_org ON documents(organisation_id, created_at);
CREATE INDEX documents_client ON documents(client_id);
CREATE INDEX document_items_document ON document_items(document_id, sort_order);
CREATE TRIGGER clients_release_documents AFTER DELETE ON clients BEGIN
    UPDATE documents SET client_id = NULL WHERE client_id = OLD.id;
END;
CREATE INDEX payments_document ON payments(document_id, date);
CREATE TRIGGER payments_settle_insert AFTER INSERT ON payments BEGIN
    UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments WHERE document_id = NEW.document_id) WHERE id = NEW.document_id;
END;
CREATE TRIGGER payments_settle_update AFTER UPDATE ON payments BEGIN
    UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments WHERE document_id = OLD.document_id) WHERE id = OLD.document_id;UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments WHERE document_id = NEW.document_id) WHERE id = NEW.document_id;
END;
CREATE TRIGGER payments_settle_delete AFTER DELETE ON payments BEGIN
    UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments WHERE document_id = OLD.document_id) WHERE id = OLD.document_id;
END;
CREATE TRIGGER documents_amount_paid_is_payments AFTER UPDATE OF amount_paid ON documents
WHEN EXISTS (SELECT 1 FROM payments WHERE document_id = NEW.id) BEGIN
    UPDATE documents SET amount_paid = (SELECT coalesce(sum(amount), 0) FROM payments WHERE document_id = NEW.id) WHERE id = NEW.id;
END;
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
COMMIT;
PRAGMA user_version=3;
