-- Backups carry each document's history. A restore writes the history a document brings as it
-- was recorded (who, when, what), as the history of the document's new row and owned as that
-- row is, whatever the file says; then one 'restored' event by the importer. Its own writes of
-- the rows, lines, payments and links are not recorded: the history would otherwise tell of
-- changes that nobody made. Events come in only here, inside the import's transaction; nobody
-- may write document_events otherwise.

-- The triggers that record history write nothing while a backup is restored.
create or replace function private.record_document_event(document public.documents, action text,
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
  select document.id, document.user_id, document.organisation_id, auth.uid(), action, field,
         old_value, new_value
  where current_setting('corvane.restoring_backup', true) is distinct from 'on';
$$;

-- import_backup writes every row through private.insert_backup_row; that writer is wrapped so
-- that a document's `events` are written after it, as its own.
alter function private.insert_backup_row(text, jsonb, text) rename to insert_row_before_history;

create function private.insert_backup_row(target text, row_values jsonb, conflict text default null)
returns uuid
language plpgsql
set search_path = ''
as $$
declare
  events jsonb;
  event jsonb;
  owner jsonb;
  new_id uuid;
  i integer;
begin
  if target <> 'documents' or jsonb_typeof(row_values) is distinct from 'object' then
    return private.insert_row_before_history(target, row_values, conflict);
  end if;
  events := coalesce(row_values -> 'events', '[]'::jsonb);
  if jsonb_typeof(events) = 'null' then
    events := '[]'::jsonb;
  end if;
  if jsonb_typeof(events) <> 'array' then
    raise exception 'its events are not a list' using errcode = '22023';
  end if;
  if jsonb_array_length(events) > 10000 then
    raise exception 'A document may hold at most 10000 events' using errcode = '54000';
  end if;
  new_id := private.insert_row_before_history(target, row_values - 'events', conflict);
  owner := jsonb_build_object('document_id', new_id, 'user_id', row_values -> 'user_id',
                              'organisation_id', row_values -> 'organisation_id');
  for i in 0 .. jsonb_array_length(events) - 1 loop
    event := events -> i;
    if jsonb_typeof(event) = 'object' then
      event := event - array['id', 'document_id', 'user_id', 'organisation_id'] || owner;
    end if;
    begin
      perform private.insert_table_row('document_events', event);
    exception when others then
      raise exception 'event %: %', i + 1, sqlerrm using errcode = sqlstate;
    end;
  end loop;
  insert into public.document_events (document_id, user_id, organisation_id, actor_id, action,
                                      new_value)
  select d.id, d.user_id, d.organisation_id, auth.uid(), 'restored', d.document_number
  from public.documents as d where d.id = new_id;
  return new_id;
end;
$$;

-- The whole file's history is bounded before anything is written.
alter function public.import_backup(jsonb) set schema private;
alter function private.import_backup(jsonb) rename to import_backup_rows;
revoke execute on function private.import_backup_rows(jsonb) from authenticated;

create function public.import_backup(p_backup jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
begin
  if jsonb_typeof(p_backup -> 'documents') = 'array' and (
       select coalesce(sum(jsonb_array_length(d -> 'events')), 0)
       from jsonb_array_elements(p_backup -> 'documents') as d
       where jsonb_typeof(d) = 'object' and jsonb_typeof(d -> 'events') = 'array') > 1000000 then
    raise exception 'A backup may hold at most 1000000 events' using errcode = '54000';
  end if;
  return private.import_backup_rows(p_backup);
end;
$$;

revoke execute on function public.import_backup(jsonb) from public, anon;
grant execute on function public.import_backup(jsonb) to authenticated;
