-- import_rows: the rows of a spreadsheet added to the caller's clients or products in one
-- transaction, so a refused row leaves nothing behind. New rows belong to the caller and their
-- organisation whatever the file says. A row whose name (a client) or SKU (a product) is already
-- among the rows the caller sees, or earlier in the file, is a duplicate: p_on_duplicate 'skip'
-- leaves the stored row alone, 'update' writes the row's columns over it. Returns how many rows
-- were added, updated and skipped.

-- Each row looks its duplicate up by name or SKU.
create index clients_name on public.clients (name);
create index products_sku on public.products (sku);

create function public.import_rows(p_table text, p_rows jsonb, p_on_duplicate text)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  key text := case p_table when 'clients' then 'name' when 'products' then 'sku' end;
  owner jsonb;
  entry jsonb;
  key_value text;
  existing uuid;
  columns text;
  nested text;
  row_label text;
  added integer := 0;
  updated integer := 0;
  skipped integer := 0;
  i integer;
begin
  if key is null then
    raise exception 'Rows can be imported only into clients or products, not "%"', p_table
      using errcode = '22023';
  end if;
  if p_on_duplicate is null or p_on_duplicate not in ('skip', 'update') then
    raise exception 'A duplicate is either skipped or updated, not "%"', p_on_duplicate
      using errcode = '22023';
  end if;
  if jsonb_typeof(p_rows) is distinct from 'array' then
    raise exception 'The rows are not a list' using errcode = '22023';
  end if;
  if jsonb_array_length(p_rows) > 20000 then
    raise exception 'An import may hold at most 20000 rows' using errcode = '54000';
  end if;
  owner := jsonb_build_object('user_id', caller,
                              'organisation_id', private.active_organisation(caller));

  begin
    for i in 0 .. jsonb_array_length(p_rows) - 1 loop
      row_label := 'row ' || (i + 1);
      entry := p_rows -> i;
      if jsonb_typeof(entry) <> 'object' then
        raise exception 'it is not a record' using errcode = '22023';
      end if;
      entry := entry - array['id', 'user_id', 'organisation_id', 'created_at', 'updated_at'];
      key_value := case when jsonb_typeof(entry -> key) = 'string'
                        then nullif(entry ->> key, '') end;
      existing := null;
      if key_value is not null then
        -- The rows the caller sees, as the row policies show them.
        execute format('select t.id from public.%I as t where t.%I = $1 and (t.user_id = $2 '
                       'or t.organisation_id in (select m.org_id from public.organisation_members'
                       ' as m where m.user_id = $2 and m.status = ''active'')) '
                       'order by t.created_at, t.id limit 1', p_table, key)
          using key_value, caller into existing;
      end if;
      if existing is null then
        perform private.insert_backup_row(p_table, entry || owner);
        added := added + 1;
      elsif p_on_duplicate = 'skip' then
        skipped := skipped + 1;
      else
        select e.key into nested from jsonb_each(entry) as e
        where jsonb_typeof(e.value) in ('object', 'array')
        limit 1;
        if nested is not null then
          raise exception 'invalid input syntax for column "%": a JSON object or array', nested
            using errcode = '22P02';
        end if;
        select string_agg(format('%I', k), ', ') into columns from jsonb_object_keys(entry) as k;
        execute format('update public.%I set (%s) = (select %s from '
                       'jsonb_populate_record(null::public.%I, $1)) where id = $2',
                       p_table, columns, columns, p_table)
          using entry, existing;
        updated := updated + 1;
      end if;
    end loop;
  exception when others then
    raise exception '%: %', row_label, sqlerrm using errcode = sqlstate;
  end;

  return jsonb_build_object('added', added, 'updated', updated, 'skipped', skipped);
end;
$$;

revoke execute on function public.import_rows(text, jsonb, text) from public, anon;
grant execute on function public.import_rows(text, jsonb, text) to authenticated;
