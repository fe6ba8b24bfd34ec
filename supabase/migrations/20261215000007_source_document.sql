-- The document a receipt or an invoice was made from: a receipt made when an invoice is marked
-- paid names the invoice, and an invoice converted from a quotation names the quotation, so the
-- chain can be followed and a payment counted once. No foreign key: a document outlives the one
-- it was made from, and keeps the id as a record of where it came from.
alter table public.documents add column source_document_id uuid;

