-- import_backup: a backup file's settings, clients and documents with their items, written into
-- the caller's account in one transaction, so a refused row leaves nothing behind. Every row is
-- owned by the caller and their organisation whatever the file says, and gets a new id; a
-- document that named a client of the file names that client's new row.

-- One row of `target` from a record of its columns; absent columns take their defaults. Columns
-- the table does not have, and objects or arrays (no column holds JSON), are refused.
create function private.insert_backup_row(target text, row_values jsonb, conflict text default null)
returns uuid
language plpgsql
set search_path = ''
as $$
declare
  unknown text;
  columns text;
  new_id uuid;
begin
  if jsonb_typeof(row_values) is distinct from 'object' then
    raise exception 'it is not a record' using errcode = '22023';
  end if;
  select k into unknown from jsonb_object_keys(row_values) as k
  where not exists (select 1 from pg_catalog.pg_attribute as a
                    where a.attrelid = ('public.' || target)::regclass and a.attname = k
                      and a.attnum > 0 and not a.attisdropped)
  limit 1;
  if unknown is not null then
    raise exception 'column "%" of relation "%" does not exist', unknown, target
      using errcode = '42703';
  end if;
  select e.key into unknown from jsonb_each(row_values) as e
  where jsonb_typeof(e.value) in ('object', 'array')
  limit 1;
  if unknown is not null then
    raise exception 'invalid input syntax for column "%": a JSON object or array', unknown
      using errcode = '22P02';
  end if;
  select string_agg(format('%I', k), ', ') into columns from jsonb_object_keys(row_values) as k;
  execute format('insert into public.%I (%s) select %s from jsonb_populate_record(null::public.%I, $1) %s returning id',
                 target, columns, columns, target,
                 case when conflict is null then ''
                      else format('on conflict (%I) do update set (%s) = row(%s)', conflict, columns,
                                  (select string_agg(format('excluded.%I', k), ', ')
                                   from jsonb_object_keys(row_values) as k))
                 end)
    using row_values into new_id;
  return new_id;
end;
$$;

-- A list of the backup, or none; longer lists than one transaction should carry are refused.
create function private.backup_list(backup jsonb, name text, most integer) returns jsonb
language plpgsql
immutable
set search_path = ''
as $$
declare
  list jsonb := coalesce(backup -> name, '[]'::jsonb);
begin
  if jsonb_typeof(list) = 'null' then
    return '[]'::jsonb;
  end if;
  if jsonb_typeof(list) <> 'array' then
    raise exception 'The backup''s % are not a list', name using errcode = '22023';
  end if;
  if jsonb_array_length(list) > most then
    raise exception 'A backup may hold at most % %', most, name using errcode = '54000';
  end if;
  return list;
end;
$$;

-- Documents keep the document they were made from (source_document_id, added by a later
-- migration) pointed at the new rows, like their clients.
create function public.import_backup(p_backup jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  owner jsonb;
  clients jsonb;
  documents jsonb;
  item_total integer := 0;
  row_label text := 'settings';
  ownership_columns text[] := array['id', 'user_id', 'organisation_id', 'created_at', 'updated_at'];
  entry jsonb;
  item jsonb;
  new_id uuid;
  old_client_ids text[] := '{}';
  new_client_ids uuid[] := '{}';
  document_ids uuid[] := '{}';
  document_links text[] := '{}';
  old_document_ids text[] := '{}';
  new_document_ids uuid[] := '{}';
  made_from_ids uuid[] := '{}';
  made_from_links text[] := '{}';
  i integer;
  j integer;
begin
  if jsonb_typeof(p_backup) is distinct from 'object' then
    raise exception 'A backup is a record of settings, clients and documents'
      using errcode = '22023';
  end if;
  clients := private.backup_list(p_backup, 'clients', 20000);
  documents := private.backup_list(p_backup, 'documents', 50000);
  select coalesce(sum(jsonb_array_length(d -> 'items')), 0) into item_total
  from jsonb_array_elements(documents) as d
  where jsonb_typeof(d) = 'object' and jsonb_typeof(d -> 'items') = 'array';
  if item_total > 500000 then
    raise exception 'A backup may hold at most 500000 items' using errcode = '54000';
  end if;
  owner := jsonb_build_object('user_id', caller,
                              'organisation_id', private.active_organisation(caller));

  begin
    if jsonb_typeof(p_backup -> 'settings') = 'object' then
      perform private.insert_backup_row('business_settings',
                                        (p_backup -> 'settings') - ownership_columns || owner,
                                        'user_id');
    elsif jsonb_typeof(p_backup -> 'settings') <> 'null' then
      raise exception 'it is not a record' using errcode = '22023';
    end if;

    for i in 0 .. jsonb_array_length(clients) - 1 loop
      entry := clients -> i;
      row_label := 'clients row ' || (i + 1);
      if jsonb_typeof(entry) = 'object' then
        entry := entry - ownership_columns || owner;
      end if;
      new_id := private.insert_backup_row('clients', entry);
      if jsonb_typeof(clients -> i -> 'id') = 'string' then
        old_client_ids := array_append(old_client_ids, clients -> i ->> 'id');
        new_client_ids := array_append(new_client_ids, new_id);
      end if;
    end loop;

    for i in 0 .. jsonb_array_length(documents) - 1 loop
      entry := documents -> i;
      row_label := 'documents row ' || (i + 1);
      if jsonb_typeof(entry) = 'object' then
        entry := entry - ownership_columns - 'items' - 'client_id' - 'source_document_id' || owner;
      end if;
      new_id := private.insert_backup_row('documents', entry);
      if jsonb_typeof(documents -> i -> 'id') = 'string' then
        old_document_ids := array_append(old_document_ids, documents -> i ->> 'id');
        new_document_ids := array_append(new_document_ids, new_id);
      end if;
      if jsonb_typeof(documents -> i -> 'source_document_id') = 'string' then
        made_from_ids := array_append(made_from_ids, new_id);
        made_from_links := array_append(made_from_links, documents -> i ->> 'source_document_id');
      end if;
      if jsonb_typeof(documents -> i -> 'client_id') = 'string' then
        document_ids := array_append(document_ids, new_id);
        document_links := array_append(document_links, documents -> i ->> 'client_id');
      end if;
      if jsonb_typeof(documents -> i -> 'items') = 'array' then
        for j in 0 .. jsonb_array_length(documents -> i -> 'items') - 1 loop
          row_label := 'documents row ' || (i + 1) || ', item ' || (j + 1);
          item := documents -> i -> 'items' -> j;
          if jsonb_typeof(item) = 'object' then
            item := item - array['id', 'document_id', 'created_at']
                    || jsonb_build_object('document_id', new_id);
          end if;
          perform private.insert_backup_row('document_items', item);
        end loop;
      elsif jsonb_typeof(documents -> i -> 'items') <> 'null' then
        raise exception 'its items are not a list' using errcode = '22023';
      end if;
    end loop;
  exception when others then
    raise exception '%: %', row_label, sqlerrm using errcode = sqlstate;
  end;

  -- A client that was not in the file is not linked; the copied client details stay.
  update public.documents as d set client_id = link.new_id
  from unnest(document_ids, document_links) as named (document_id, old_id)
  join unnest(old_client_ids, new_client_ids) as link (old_id, new_id) using (old_id)
  where d.id = named.document_id;

  -- Likewise the document each was made from, when that one was in the file.
  update public.documents as d set source_document_id = link.new_id
  from unnest(made_from_ids, made_from_links) as named (document_id, old_id)
  join unnest(old_document_ids, new_document_ids) as link (old_id, new_id) using (old_id)
  where d.id = named.document_id;

  return jsonb_build_object('clients', jsonb_array_length(clients),
                            'documents', jsonb_array_length(documents),
                            'items', item_total);
end;
$$;

revoke execute on function public.import_backup(jsonb) from public, anon;
grant execute on function public.import_backup(jsonb) to authenticated;
