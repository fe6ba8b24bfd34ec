-- Issued documents: a document is a draft until it is issued, and from then on its number,
-- date, client, money columns and lines are fixed and it is kept; its payments, status, notes
-- and due date stay writable. Every change to a document, its lines and its payments is
-- recorded in document_events, which users may read and nobody may change. Comes after the
-- payments table, whose changes it records too.
--
-- Documents of before count as issued when they are receipts, were given any status but draft,
-- or were paid on; the others are drafts.
alter table public.documents add column issued_at timestamptz;
update public.documents set issued_at = updated_at
where type = 'Receipt' or coalesce(status, 'draft') <> 'draft' or amount_paid > 0
   or payment_status in ('paid', 'partial');

-- Issued numbers have a sequence of their own per scope ('issued:' and the scope), drawn only
-- on issue, so a deleted draft leaves no hole in them; it continues after every number drawn
-- so far.
insert into private.document_counters (scope, doc_type, last_value)
select 'issued:' || scope, doc_type, last_value from private.document_counters;

create function private.refuse_issued_change() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  raise exception 'Issued documents cannot be changed; make a credit note instead'
    using errcode = 'P0001';
end;
$$;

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
    or new.source_document_id is distinct from old.source_document_id
    -- The client may only be let go of, as a deleted client's documents are: they keep the
    -- details copied into them.
    or (new.client_id is distinct from old.client_id and new.client_id is not null)))
  execute function private.refuse_issued_change();
create trigger documents_issued_kept before delete on public.documents
  for each row when (old.issued_at is not null)
  execute function private.refuse_issued_change();

-- Runs as its owner so that it sees the document whatever the caller may see of it.
create function private.refuse_lines_of_issued() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  touched uuid[] := case tg_op when 'INSERT' then array[new.document_id]
                               when 'DELETE' then array[old.document_id]
                               else array[old.document_id, new.document_id] end;
begin
  if exists (select 1 from public.documents as d
             where d.id = any (touched) and d.issued_at is not null) then
    raise exception 'Issued documents cannot be changed; make a credit note instead'
      using errcode = 'P0001';
  end if;
  return case tg_op when 'DELETE' then old else new end;
end;
$$;

create trigger document_items_of_issued before insert or update or delete
  on public.document_items
  for each row execute function private.refuse_lines_of_issued();

-- The history of each document. It names no document by foreign key, so it outlives a deleted
-- draft; it is seen as its document's owner and organisation see their rows, and only the
-- triggers below, running as their owner, write it.
create table public.document_events (
  id uuid primary key default gen_random_uuid(),
  document_id uuid not null,
  user_id uuid not null,
  organisation_id uuid,
  actor_id uuid,
  action text not null,
  field text,
  old_value text,
  new_value text,
  created_at timestamptz not null default now()
);
create index document_events_document on public.document_events (document_id, created_at);
alter table public.document_events enable row level security;
create policy "owners and members read" on public.document_events for select
  to authenticated
  using (user_id = (select auth.uid()) or organisation_id in
         (select m.org_id from public.organisation_members as m
          where m.user_id = (select auth.uid()) and m.status = 'active'));
grant select on public.document_events to authenticated;

create function private.record_document_event(document public.documents, action text,
                                              field text default null,
                                              old_value text default null,
                                              new_value text default null)
returns void
language sql
security definer
set search_path = ''
as $$
  insert into public.document_events (document_id, user_id, organisation_id, actor_id, action,
                                      field, old_value, new_value)
  values (document.id, document.user_id, document.organisation_id, auth.uid(), action, field,
          old_value, new_value);
$$;

-- Columns whose changes are not news: kept by the database itself, or told by another event.
create function private.unrecorded_columns() returns text[]
language sql
immutable
set search_path = ''
as $$
  select array['id', 'user_id', 'organisation_id', 'created_at', 'updated_at', 'issued_at'];
$$;

create function private.record_document_change() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  change record;
begin
  if tg_op = 'INSERT' then
    perform private.record_document_event(new, 'created', new_value => new.document_number);
    if new.issued_at is not null then
      perform private.record_document_event(new, 'issued', new_value => new.document_number);
    end if;
    return null;
  end if;
  if tg_op = 'DELETE' then
    perform private.record_document_event(old, 'deleted', old_value => old.document_number);
    return null;
  end if;
  for change in
    select n.key, o.value #>> '{}' as old_value, n.value #>> '{}' as new_value
    from jsonb_each(to_jsonb(new) - private.unrecorded_columns()) as n
    join jsonb_each(to_jsonb(old)) as o on o.key = n.key
    where n.value is distinct from o.value
  loop
    perform private.record_document_event(new, 'changed', change.key, change.old_value,
                                          change.new_value);
  end loop;
  if old.issued_at is null and new.issued_at is not null then
    perform private.record_document_event(new, 'issued', new_value => new.document_number);
  end if;
  return null;
end;
$$;

create trigger documents_recorded after insert or update or delete on public.documents
  for each row execute function private.record_document_change();

create function private.record_line_change() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  line public.document_items := case tg_op when 'DELETE' then old else new end;
  document public.documents;
  described text := case tg_op when 'UPDATE' then null
                     else jsonb_build_object('name', line.name, 'quantity', line.quantity,
                                             'price', line.price)::text end;
begin
  select * into document from public.documents as d where d.id = line.document_id;
  -- Lines removed with their document are told by its own event.
  if document.id is null then
    return null;
  end if;
  if tg_op = 'INSERT' then
    perform private.record_document_event(document, 'line added', new_value => described);
  elsif tg_op = 'DELETE' then
    perform private.record_document_event(document, 'line removed', old_value => described);
  else
    perform private.record_document_event(
      document, 'line changed',
      old_value => jsonb_build_object('name', old.name, 'quantity', old.quantity,
                                      'price', old.price)::text,
      new_value => jsonb_build_object('name', new.name, 'quantity', new.quantity,
                                      'price', new.price)::text);
  end if;
  return null;
end;
$$;

create trigger document_items_recorded after insert or update or delete
  on public.document_items
  for each row execute function private.record_line_change();

create function private.record_payment_change() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  payment public.payments := case tg_op when 'DELETE' then old else new end;
  document public.documents;
  described text := jsonb_build_object('date', payment.date, 'amount', payment.amount,
                                       'method', payment.method)::text;
begin
  select * into document from public.documents as d where d.id = payment.document_id;
  if document.id is null then
    return null;
  end if;
  if tg_op = 'INSERT' then
    perform private.record_document_event(document, 'payment added', new_value => described);
  elsif tg_op = 'DELETE' then
    perform private.record_document_event(document, 'payment removed', old_value => described);
  else
    perform private.record_document_event(
      document, 'payment changed',
      old_value => jsonb_build_object('date', old.date, 'amount', old.amount,
                                      'method', old.method)::text,
      new_value => described);
  end if;
  return null;
end;
$$;

create trigger payments_recorded after insert or update or delete on public.payments
  for each row execute function private.record_payment_change();

-- issue_document: issues a draft the caller may change. It takes the next issued number of the
-- document's scope (its organisation, else its owner) and type, with p_number_prefix or else the
-- type's own, and the status "issued". An issued document is returned as it is.
create function public.issue_document(p_id uuid, p_number_prefix text default null)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  document public.documents;
begin
  select * into document from public.documents as d
  where d.id = p_id
    and (d.user_id = caller or d.organisation_id in
         (select m.org_id from public.organisation_members as m
          where m.user_id = caller and m.status = 'active'))
  for update;
  if document.id is null then
    raise exception 'There is no document % that you may change', p_id using errcode = 'P0002';
  end if;
  if document.issued_at is null then
    update public.documents as d
    set issued_at = now(), status = 'issued',
        document_number = private.draw_document_number(
          'issued:' || coalesce('org:' || document.organisation_id::text,
                                'user:' || document.user_id::text),
          document.type, p_number_prefix)
    where d.id = p_id
    returning * into document;
  end if;
  return to_jsonb(document);
end;
$$;

revoke execute on function public.issue_document(uuid, text) from public, anon;
grant execute on function public.issue_document(uuid, text) to authenticated;

-- Receipts are issued as they are made: save_document as before, and then that.
create or replace function public.save_document(p_document jsonb, p_items jsonb default null,
                                     p_number_prefix text default null)
returns jsonb
language plpgsql
security invoker
set search_path = ''
as $$
declare
  saved_id uuid;
  row_values jsonb;
  columns text;
  changed integer;
  item jsonb;
  row_label text := 'The document';
  i integer;
begin
  if auth.uid() is null then
    raise exception 'permission denied: sign in first' using errcode = '42501';
  end if;
  if jsonb_typeof(p_document) is distinct from 'object' then
    raise exception 'The document is not a record' using errcode = '22023';
  end if;
  if p_items is not null and jsonb_typeof(p_items) not in ('array', 'null') then
    raise exception 'The items are not a list' using errcode = '22023';
  end if;
  if jsonb_typeof(p_items) = 'array' and jsonb_array_length(p_items) > 10000 then
    raise exception 'A document may hold at most 10000 items' using errcode = '54000';
  end if;
  row_values := p_document - array['id', 'created_at', 'updated_at'];
  select string_agg(format('%I', k), ', ') into columns from jsonb_object_keys(row_values) as k;

  begin
    if p_document ? 'id' then
      saved_id := (p_document ->> 'id')::uuid;
      if not exists (select 1 from public.documents as d where d.id = saved_id) then
        raise exception 'There is no document % that you may change', saved_id
          using errcode = 'P0002';
      end if;
      if columns is not null then
        execute format('update public.documents set (%s) = (select %s from '
                       'jsonb_populate_record(null::public.documents, $1)) where id = $2',
                       columns, columns)
          using row_values, saved_id;
        get diagnostics changed = row_count;
        if changed = 0 then
          raise exception 'There is no document % that you may change', saved_id
            using errcode = 'P0002';
        end if;
      end if;
      if jsonb_typeof(p_items) = 'array' then
        delete from public.document_items as di where di.document_id = saved_id;
      end if;
    else
      if (row_values ->> 'document_number') is null then
        row_values := row_values || jsonb_build_object('document_number',
          case when exists (select 1 from public.organisation_members as m
                            where m.user_id = auth.uid() and m.status = 'active')
               then public.next_document_number_org(row_values ->> 'type', p_number_prefix)
               else public.next_document_number(row_values ->> 'type', p_number_prefix)
          end);
        select string_agg(format('%I', k), ', ') into columns
        from jsonb_object_keys(row_values) as k;
      end if;
      execute format('insert into public.documents (%s) select %s from '
                     'jsonb_populate_record(null::public.documents, $1) returning id',
                     columns, columns)
        using row_values into saved_id;
    end if;

    if jsonb_typeof(p_items) = 'array' then
      for i in 0 .. jsonb_array_length(p_items) - 1 loop
        row_label := 'item ' || (i + 1);
        item := p_items -> i;
        if jsonb_typeof(item) <> 'object' then
          raise exception 'it is not a record' using errcode = '22023';
        end if;
        -- Absent columns take their defaults, as a REST insert with missing=default does.
        item := item - array['id', 'document_id', 'created_at']
                || jsonb_build_object('document_id', saved_id);
        select string_agg(format('%I', k), ', ') into columns from jsonb_object_keys(item) as k;
        execute format('insert into public.document_items (%s) select %s from '
                       'jsonb_populate_record(null::public.document_items, $1)',
                       columns, columns)
          using item;
      end loop;
    end if;
    -- A receipt records a payment made: it is issued as it is made, once its lines are in.
    if not (p_document ? 'id') and row_values ->> 'type' = 'Receipt' then
      update public.documents set issued_at = now() where id = saved_id and issued_at is null;
    end if;
  exception when others then
    raise exception '%: %', row_label, sqlerrm using errcode = sqlstate;
  end;

  return (select to_jsonb(d) from public.documents as d where d.id = saved_id);
end;
$$;

