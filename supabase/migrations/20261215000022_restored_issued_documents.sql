-- A restored backup's issued documents come whole. import_backup writes a document and then its
-- lines, and links the document each was made from, and a credit note's invoice, after every row
-- is in. So, while a backup is being restored, lines may be written to the documents it adds; a
-- document's source may be named once when it has none; and a credit note without its invoice
-- (one that was not in the file) is kept as it is.

alter function private.insert_backup_row(text, jsonb, text) rename to insert_row_of_backup;

create function private.insert_backup_row(target text, row_values jsonb, conflict text default null)
returns uuid
language plpgsql
set search_path = ''
as $$
begin
  -- Only this function sets it, and only for the rest of the restore's transaction.
  perform set_config('corvane.restoring_backup', 'on', true);
  return private.insert_row_of_backup(target, row_values, conflict);
end;
$$;

create or replace function private.refuse_lines_of_issued() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  touched uuid[] := case tg_op when 'INSERT' then array[new.document_id]
                               when 'DELETE' then array[old.document_id]
                               else array[old.document_id, new.document_id] end;
begin
  if tg_op = 'INSERT' and current_setting('corvane.restoring_backup', true) = 'on' then
    return new;
  end if;
  if exists (select 1 from public.documents as d
             where d.id = any (touched) and d.issued_at is not null) then
    raise exception 'Issued documents cannot be changed; make a credit note instead'
      using errcode = 'P0001';
  end if;
  return case tg_op when 'DELETE' then old else new end;
end;
$$;

drop trigger documents_issued_unchanged on public.documents;
create trigger documents_issued_unchanged before update on public.documents
  for each row
  when (old.issued_at is not null and (
    new.issued_at is distinct from old.issued_at or new.type is distinct from old.type
    or new.document_number is distinct from old.document_number
    or new.date is distinct from old.date or new.client_name is distinct from old.client_name
    or new.client_address is distinct from old.client_address
    or new.client_phone is distinct from old.client_phone
    or new.client_tax_number is distinct from old.client_tax_number
    or new.tin_number is distinct from old.tin_number or new.total is distinct from old.total
    or new.tax_rate is distinct from old.tax_rate
    or new.discount_amount is distinct from old.discount_amount
    or new.discount_percent is distinct from old.discount_percent
    or new.transport_and_food is distinct from old.transport_and_food
    or new.currency_code is distinct from old.currency_code
    or new.currency_symbol is distinct from old.currency_symbol
    or (new.source_document_id is distinct from old.source_document_id
        and old.source_document_id is not null)
    or (new.client_id is distinct from old.client_id and new.client_id is not null)))
  execute function private.refuse_issued_change();

drop trigger credit_notes_within_invoice on public.documents;
create trigger credit_notes_within_invoice
  before insert or update of type, total, source_document_id on public.documents
  for each row when (new.type = 'Credit Note' and new.source_document_id is not null)
  execute function private.check_credit_note();

drop trigger invoices_credited on public.documents;
create trigger invoices_credited after insert on public.documents
  for each row when (new.type = 'Credit Note' and new.source_document_id is not null)
  execute function private.record_credit();
