-- A backup from before documents were issued says nothing of it. Its documents count as issued
-- by the rule the database applied to its own documents when issuing came: receipts, documents
-- given any status but draft, and documents paid on. They are issued as of the restore, whose
-- time the restored rows take too. A file that names issued_at, even as null, is taken at its
-- word.
create function private.counted_as_issued(document jsonb) returns boolean
language sql
immutable
set search_path = ''
as $$
  select document ->> 'type' is not distinct from 'Receipt'
      or coalesce(document ->> 'status', 'draft') <> 'draft'
      or case when jsonb_typeof(document -> 'amount_paid') = 'number'
              then (document ->> 'amount_paid')::numeric > 0 else false end
      or coalesce(document ->> 'payment_status' in ('paid', 'partial'), false)
      or case when jsonb_typeof(document -> 'payments') = 'array'
              then jsonb_array_length(document -> 'payments') > 0 else false end;
$$;

alter function private.insert_backup_row(text, jsonb, text) rename to insert_row_with_history;

create function private.insert_backup_row(target text, row_values jsonb, conflict text default null)
returns uuid
language plpgsql
set search_path = ''
as $$
begin
  if target = 'documents' and jsonb_typeof(row_values) = 'object'
     and not row_values ? 'issued_at' and private.counted_as_issued(row_values) then
    row_values := row_values || jsonb_build_object('issued_at', now());
  end if;
  return private.insert_row_with_history(target, row_values, conflict);
end;
$$;

-- A restore writes each document and then names its client, once every client of the file has
-- its new id; an issued document's client may be named then, as its source already may. Outside
-- a restore, an issued document's client may still only be let go of.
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
    or (new.client_id is distinct from old.client_id and new.client_id is not null
        and not (old.client_id is null
                 and current_setting('corvane.restoring_backup', true) is not distinct from 'on'))))
  execute function private.refuse_issued_change();
