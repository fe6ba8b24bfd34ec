-- save_document: a document and its lines written in one transaction, so a save is whole or not
-- at all. It runs as the caller, so every row passes the same row policies as a REST write, and
-- a column the table does not have is refused by the insert or update that names it.
--
-- p_document with an `id` updates that document, which the caller must be allowed to change,
-- and p_items, when given, replace its lines. Without an `id` the document is inserted; when it
-- has no number it draws the next one of the caller's organisation, or else of the caller, with
-- p_number_prefix, in the same transaction. Returns the stored document.
create function public.save_document(p_document jsonb, p_items jsonb default null,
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
  exception when others then
    raise exception '%: %', row_label, sqlerrm using errcode = sqlstate;
  end;

  return (select to_jsonb(d) from public.documents as d where d.id = saved_id);
end;
$$;

revoke execute on function public.save_document(jsonb, jsonb, text) from public, anon;
grant execute on function public.save_document(jsonb, jsonb, text) to authenticated;
