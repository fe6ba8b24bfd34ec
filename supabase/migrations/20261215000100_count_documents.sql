-- count_documents: how many documents of each type the caller may read, as one object
-- ({"Invoice": 12, ...}; a type the caller has none of is left out), so that the page counts
-- every type in one request. It runs as the caller, so the documents' policies decide what counts.
create function public.count_documents()
returns jsonb
language sql
stable
security invoker
set search_path = ''
as $$
  select coalesce(jsonb_object_agg(counted.type, counted.documents), '{}'::jsonb)
  from (select d.type, count(*) as documents from public.documents as d group by d.type) as counted;
$$;

revoke execute on function public.count_documents() from public, anon;
grant execute on function public.count_documents() to authenticated;
