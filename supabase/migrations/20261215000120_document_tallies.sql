-- document_tallies: the documents the caller may read, counted by type, status, month of their
-- date ("YYYY-MM", null without a date) and currency code, each count with the newest creation
-- time among them, so that the dashboard counts and charts documents without reading each one.
-- It runs as the caller, so the documents' policies decide what counts.
create function public.document_tallies()
returns jsonb
language sql
stable
security invoker
set search_path = ''
as $$
  select coalesce(jsonb_agg(jsonb_build_object(
           'type', tallied.type,
           'status', tallied.status,
           'month', tallied.month,
           'currency_code', tallied.currency_code,
           'documents', tallied.documents,
           'newest', tallied.newest)), '[]'::jsonb)
  from (
    select d.type, d.status, to_char(d.date, 'YYYY-MM') as month, d.currency_code,
           count(*) as documents, max(d.created_at) as newest
    from public.documents as d
    group by 1, 2, 3, 4
  ) as tallied;
$$;

revoke execute on function public.document_tallies() from public, anon;
grant execute on function public.document_tallies() to authenticated;
