-- The document a receipt or an invoice was made from: a receipt made when an invoice is marked
-- paid names the invoice, and an invoice converted from a quotation names the quotation, so the
-- chain can be followed and a payment counted once. No foreign key: a document outlives the one
-- it was made from, and keeps the id as a record of where it came from.
alter table public.documents add column source_document_id uuid;

-- A backup links the documents it holds the same way as their clients: to the new rows.
create or replace function public.import_backup(p_backup jsonb) returns jsonb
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

