-- report_figures: the reports' figures of the documents the caller may read, in one call, for
-- a period of calendar days (p_start inclusive, p_end exclusive) read on p_today. One entry per
-- currency in use, the business's own (p_currency, also that of documents naming none) first:
-- what was invoiced, collected and taken as VAT in the period, what is owed today and for how
-- long, the eight clients invoiced most and how many invoices and quotations the period holds.
-- It runs as the caller, so the policies of documents and payments decide what counts.
create function public.report_figures(p_start date, p_end date, p_today date, p_currency text)
returns jsonb
language sql
stable
security invoker
set search_path = ''
as $$
  with docs as (
    select d.id, d.type, d.date, d.due_date, d.total,
           coalesce(d.amount_paid, 0) as paid,
           d.amount_paid is null as paid_missing,
           nullif(d.payment_status, '') as payment_status,
           coalesce(nullif(d.currency_code, ''), p_currency) as currency,
           d.source_document_id as source,
           coalesce(nullif(d.client_name, ''), 'Unknown') as client,
           coalesce(d.tax_rate, 0) as rate,
           -- Newest first, the order in which clients with equal totals are ranked.
           row_number() over (order by d.created_at desc, d.id desc) as position,
           d.date >= p_start and d.date < p_end as in_period
    from public.documents as d
  ),
  -- Each invoice's payments; a receipt made from an invoice with payments repeats them.
  invoice_payments as (
    select i.id, i.currency, p.date, p.amount
    from docs as i join public.payments as p on p.document_id = i.id
    where i.type = 'Invoice'
  ),
  credited as (
    select c.source, c.currency, sum(c.total) as amount
    from docs as c
    where c.type = 'Credit Note' and c.source is not null
    group by c.source, c.currency
  ),
  -- What each invoice not yet paid is owed after its payments and credit notes, and since when.
  owed as (
    select i.currency, i.total - i.paid - coalesce(c.amount, 0) as balance,
           p_today - coalesce(i.due_date, i.date) as age
    from docs as i
    left join credited as c on c.source = i.id and c.currency = i.currency
    where i.type = 'Invoice'
      and coalesce(i.payment_status,
                   case when i.paid >= i.total - 0.005 and i.total > 0 then 'paid' else '' end)
          <> 'paid'
      and i.total - i.paid - coalesce(c.amount, 0) > 0.005
  ),
  currencies as (
    select p_currency as currency, 0 as rank
    union
    select distinct d.currency, 1 from docs as d where d.currency <> p_currency
  )
  select jsonb_agg(
           jsonb_build_object('currency', cur.currency, 'figures', jsonb_build_object(
             'invoiced', (
               select coalesce(sum(case d.type when 'Invoice' then d.total else -d.total end), 0)
               from docs as d
               where d.currency = cur.currency and d.in_period
                 and d.type in ('Invoice', 'Credit Note')),
             'collected', (
               select coalesce(sum(ip.amount), 0)
               from invoice_payments as ip
               where ip.currency = cur.currency and ip.date >= p_start and ip.date < p_end
             ) + (
               select coalesce(sum(case when r.paid_missing then r.total else r.paid end), 0)
               from docs as r
               where r.type = 'Receipt' and r.currency = cur.currency and r.in_period
                 and not exists (
                   select 1 from invoice_payments as ip
                   where ip.id = r.source and ip.currency = cur.currency)),
             'vat', (
               select coalesce(sum(
                 case when d.rate = 0 or d.rate = -100 then 0
                      else (d.total - d.total / (1 + d.rate / 100))
                           * case d.type when 'Credit Note' then -1 else 1 end
                 end), 0)
               from docs as d
               where d.currency = cur.currency and d.in_period
                 and d.type in ('Invoice', 'Receipt', 'Credit Note')),
             'outstanding', (
               select coalesce(sum(o.balance), 0) from owed as o where o.currency = cur.currency),
             'ageing', (
               select jsonb_build_object(
                 'current', coalesce(sum(o.balance) filter (where o.age <= 0), 0),
                 'days1to30', coalesce(sum(o.balance) filter (where o.age between 1 and 30), 0),
                 'days31to60', coalesce(sum(o.balance) filter (where o.age between 31 and 60), 0),
                 'days60plus',
                   coalesce(sum(o.balance) filter (where o.age is null or o.age > 60), 0))
               from owed as o where o.currency = cur.currency),
             'topClients', (
               select coalesce(
                 jsonb_agg(jsonb_build_object('name', t.client, 'total', t.total)
                           order by t.total desc, t.first_seen),
                 '[]'::jsonb)
               from (
                 select d.client,
                        sum(case d.type when 'Invoice' then d.total else -d.total end) as total,
                        -- Invoices are seen before credit notes.
                        min(d.position + case d.type when 'Invoice' then 0 else 1000000000 end)
                          as first_seen
                 from docs as d
                 where d.currency = cur.currency and d.in_period
                   and d.type in ('Invoice', 'Credit Note')
                 group by d.client
                 order by total desc, first_seen
                 limit 8
               ) as t),
             'invoiceCount', (
               select count(*) from docs as d
               where d.currency = cur.currency and d.in_period and d.type = 'Invoice'),
             'quoteCount', (
               select count(*) from docs as d
               where d.currency = cur.currency and d.in_period and d.type = 'Quote')
           ))
           order by cur.rank, cur.currency collate "C")
  from currencies as cur;
$$;

revoke execute on function public.report_figures(date, date, date, text) from public, anon;
grant execute on function public.report_figures(date, date, date, text) to authenticated;
