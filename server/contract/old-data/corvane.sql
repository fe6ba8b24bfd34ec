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
INSERT INTO auth_users VALUES('29b508dc-f6b6-4333-a122-cf884d9b0ec2','old-data@example.com','$argon2id$v=19$m=65536,t=2,p=1$aEJ9/uiQ/lofy9UhEzakvQ$38zNxZwpk207ArDYtEbJBRwoAxpTk17P0vVJwAi1p9s',0,'2026-12-15T12:16:41.186000+00:00',NULL,'2026-12-15T12:16:39.054000+00:00','2026-12-15T12:16:41.186000+00:00');
CREATE TABLE auth_sessions (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
CREATE TABLE auth_refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
CREATE TABLE organisations (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    name TEXT,
    created_by TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00')
);
INSERT INTO organisations VALUES('64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Moyo Hardware','29b508dc-f6b6-4333-a122-cf884d9b0ec2','2026-12-15T12:16:41.237000+00:00','2026-12-15T12:16:41.237000+00:00');
CREATE TABLE organisation_members (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||                substr(lower(hex(randomblob(2))), 2) || '-' ||                                            substr('89ab', 1 + (abs(random()) % 4), 1) || substr(lower(hex(randomblob(2))), 2) ||      '-' || lower(hex(randomblob(6)))),
    org_id TEXT NOT NULL REFERENCES organisations(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'member',
    status TEXT NOT NULL DEFAULT 'active',
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    UNIQUE (org_id, user_id)
);
INSERT INTO organisation_members VALUES('78a7cdde-4086-4a3a-8621-76736b95fcb6','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','29b508dc-f6b6-4333-a122-cf884d9b0ec2','owner','active','2026-12-15T12:16:41.237000+00:00');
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
INSERT INTO business_settings VALUES('d321084f-9ae4-4ad2-98ff-5a071159e309','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Moyo Hardware',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,15.0,NULL,NULL,NULL,'2026-12-15T12:16:41.280000+00:00','2026-12-15T12:16:41.280000+00:00');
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
INSERT INTO clients VALUES('bcf27505-c933-4152-9624-fe9db1737a1a','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Chipo Farms','chipo@example.com',NULL,NULL,'2026-12-15T12:16:41.337000+00:00','2026-12-15T12:16:41.337000+00:00');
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
);
INSERT INTO documents VALUES('8ec43257-d6c0-4a25-bbb9-b5d8f02839bc','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Quote','OLD-0001','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-01',NULL,NULL,'invoiced',NULL,80.0,0.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'$',NULL,'2026-12-15T12:16:41.387000+00:00','2026-12-15T12:16:41.387000+00:00');
INSERT INTO documents VALUES('6ed1a2bd-804b-4763-a2c0-a8d31a14468b','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Invoice','OLD-0002','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-02','2026-11-01',NULL,'paid','paid',80.0,0.0,NULL,NULL,80.0,'Cash',NULL,NULL,NULL,NULL,'$',NULL,'2026-12-15T12:16:41.486000+00:00','2026-12-15T12:16:41.486000+00:00');
INSERT INTO documents VALUES('75daae56-ec4c-4b73-a40e-44f2d276b318','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Invoice','OLD-0003','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-05',NULL,NULL,'draft','partial',115.0,15.0,NULL,NULL,40.0,NULL,NULL,NULL,NULL,NULL,'$',NULL,'2026-12-15T12:16:41.620000+00:00','2026-12-15T12:16:41.620000+00:00');
INSERT INTO documents VALUES('f07c0e11-6a5b-4234-a146-31837f845233','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Invoice','OLD-0004','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-07',NULL,NULL,'draft','unpaid',57.5,15.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'$','Not sent yet','2026-12-15T12:16:41.756000+00:00','2026-12-15T12:16:41.756000+00:00');
INSERT INTO documents VALUES('b13212a1-04bf-4be3-8ca7-4ea87d0d34a3','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Receipt','OLD-0005','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-02',NULL,NULL,'paid','paid',80.0,NULL,NULL,NULL,80.0,NULL,NULL,NULL,NULL,NULL,'$',NULL,'2026-12-15T12:16:41.827000+00:00','2026-12-15T12:16:41.827000+00:00');
INSERT INTO documents VALUES('d33bef1e-22ec-44f7-ae19-873d9a1f588a','29b508dc-f6b6-4333-a122-cf884d9b0ec2','64ff2884-a2c1-4fde-bb8a-b3363d7276c1','Delivery Note','OLD-0006','bcf27505-c933-4152-9624-fe9db1737a1a','Chipo Farms',NULL,NULL,NULL,'2026-10-03',NULL,NULL,'draft',NULL,0.0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'$',NULL,'2026-12-15T12:16:41.904000+00:00','2026-12-15T12:16:41.904000+00:00');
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
INSERT INTO document_items VALUES('b67c9c1e-56de-4e5f-9ac6-bc65490564ca','8ec43257-d6c0-4a25-bbb9-b5d8f02839bc','Cement',12.5,4.0,NULL,NULL,0,'2026-12-15T12:16:41.455000+00:00');
INSERT INTO document_items VALUES('193f31c9-ad23-4fd8-b52f-36f3da23650c','8ec43257-d6c0-4a25-bbb9-b5d8f02839bc','Sand',30.0,1.0,'t',NULL,1,'2026-12-15T12:16:41.455000+00:00');
INSERT INTO document_items VALUES('491296d0-374a-4e7c-8446-3458c3e97ebf','6ed1a2bd-804b-4763-a2c0-a8d31a14468b','Cement',12.5,4.0,NULL,NULL,0,'2026-12-15T12:16:41.585000+00:00');
INSERT INTO document_items VALUES('c7ba17ca-45ff-4d95-a954-c5cd541a29bc','6ed1a2bd-804b-4763-a2c0-a8d31a14468b','Sand',30.0,1.0,'t',NULL,1,'2026-12-15T12:16:41.585000+00:00');
INSERT INTO document_items VALUES('e8c5f210-6c13-4f03-afb3-9c19049f2b66','75daae56-ec4c-4b73-a40e-44f2d276b318','Paint',100.0,1.0,NULL,NULL,0,'2026-12-15T12:16:41.681000+00:00');
INSERT INTO document_items VALUES('187f6a5d-b23a-4083-bf68-33ac24bcf408','f07c0e11-6a5b-4234-a146-31837f845233','Brushes',25.0,2.0,NULL,NULL,0,'2026-12-15T12:16:41.802000+00:00');
INSERT INTO document_items VALUES('9c3635bf-3526-40a1-8745-646368a37ca6','b13212a1-04bf-4be3-8ca7-4ea87d0d34a3','Cement',12.5,4.0,NULL,NULL,0,'2026-12-15T12:16:41.872000+00:00');
INSERT INTO document_items VALUES('31a960e7-e6a2-4844-bf75-510f314e9a55','b13212a1-04bf-4be3-8ca7-4ea87d0d34a3','Sand',30.0,1.0,'t',NULL,1,'2026-12-15T12:16:41.872000+00:00');
INSERT INTO document_items VALUES('85562ad5-b5b6-4828-94b0-3ebb7b9e9c75','d33bef1e-22ec-44f7-ae19-873d9a1f588a','Cement',12.5,4.0,NULL,NULL,0,'2026-12-15T12:16:41.910000+00:00');
INSERT INTO document_items VALUES('a5ff5f0e-a1e6-4596-b36d-16fdceee785d','d33bef1e-22ec-44f7-ae19-873d9a1f588a','Sand',30.0,1.0,'t',NULL,1,'2026-12-15T12:16:41.910000+00:00');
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
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'),
    PRIMARY KEY (bucket, name)
);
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
PRAGMA user_version=1;
COMMIT;
