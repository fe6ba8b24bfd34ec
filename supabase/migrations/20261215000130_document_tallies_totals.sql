-- document_tallies also sums the totals of each group, so that the dashboard's revenue by currency
-- and by month comes from the tallies instead of from every invoice and credit note read one by
-- one. The answer only gains a key.
create or replace function public.document_tallies()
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
           'newest', tallied.newest,
           'total', tallied.total)), '[]'::jsonb)
  from (
    select d.type, d.status, to_char(d.date, 'YYYY-MM') as month, d.currency_code,
           count(*) as documents, max(d.created_at) as newest,
           sum(d.total) as total
    from public.documents as d
    group by 1, 2, 3, 4
  ) as tallied;
$$;
