-- Credit notes: a fifth document type, numbered CN-0001 by default, that corrects an issued
-- invoice instead of changing it. A credit note names the invoice in source_document_id; the
-- invoice must be issued, and all its credit notes together credit at most its total. Making
-- one is recorded in the invoice's history as "credited".

create or replace function private.draw_document_number(
  counter_scope text, wanted_type text, wanted_prefix text
)
returns text
language plpgsql
set search_path = ''
as $$
declare
  type_prefix text := case wanted_type
    when 'Quote' then 'QUO'
    when 'Invoice' then 'INV'
    when 'Delivery Note' then 'DN'
    when 'Receipt' then 'REC'
    when 'Credit Note' then 'CN'
  end;
  drawn bigint;
begin
  if type_prefix is null then
    raise exception 'Unknown document type "%"', coalesce(wanted_type, '') using errcode = '22023';
  end if;
  insert into private.document_counters as c (scope, doc_type, last_value)
  values (counter_scope, wanted_type, 1)
  on conflict (scope, doc_type) do update set last_value = c.last_value + 1
  returning c.last_value into drawn;
  return case when btrim(coalesce(wanted_prefix, ''), e' \t') = '' then type_prefix
              else wanted_prefix end
         || '-'
         || case when drawn < 10000 then lpad(drawn::text, 4, '0') else drawn::text end;
end;
$$;

-- Runs as its owner, so that the invoice's other credit notes count whoever may see them.
create function private.check_credit_note() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  invoice public.documents;
  credited numeric;
begin
  select * into invoice from public.documents as d
  where d.id = new.source_document_id and d.type = 'Invoice' and d.issued_at is not null;
  if invoice.id is null then
    raise exception 'A credit note must name the issued invoice it credits' using errcode = 'P0001';
  end if;
  select coalesce(sum(d.total), 0) into credited from public.documents as d
  where d.type = 'Credit Note' and d.source_document_id = invoice.id and d.id <> new.id;
  if credited + coalesce(new.total, 0) > invoice.total then
    raise exception 'A credit note may credit at most what is left of its invoice'
      using errcode = 'P0001';
  end if;
  return new;
end;
$$;

create trigger credit_notes_within_invoice
  before insert or update of type, total, source_document_id on public.documents
  for each row when (new.type = 'Credit Note')
  execute function private.check_credit_note();

create function private.record_credit() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  invoice public.documents;
begin
  select * into invoice from public.documents as d where d.id = new.source_document_id;
  perform private.record_document_event(invoice, 'credited', new_value => new.document_number);
  return null;
end;
$$;

create trigger invoices_credited after insert on public.documents
  for each row when (new.type = 'Credit Note')
  execute function private.record_credit();
