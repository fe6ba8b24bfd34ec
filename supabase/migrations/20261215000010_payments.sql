-- The payments of a document: each one dated, with its amount, method and an optional reference.
-- A document's amount_paid stays, kept equal to the sum of its payments, so that every reader of
-- it (lists, PDFs, figures, backups) goes on working. Payments follow their document, as its
-- items do.

create table public.payments (
  id uuid primary key default gen_random_uuid(),
  document_id uuid not null references public.documents (id) on delete cascade,
  date date not null default current_date,
  amount numeric not null check (amount > 0),
  method text,
  reference text,
  created_at timestamptz not null default now()
);
create index payments_document on public.payments (document_id, date);

-- What invoices already record as paid becomes their first payment.
insert into public.payments (document_id, date, amount, method)
select id, coalesce(date, created_at::date), amount_paid, payment_method
from public.documents
where type = 'Invoice' and amount_paid > 0;

alter table public.payments enable row level security;
create policy "payments of visible documents" on public.payments
  for all to authenticated
  using (exists (select 1 from public.documents as d where d.id = document_id))
  with check (exists (select 1 from public.documents as d where d.id = document_id));
grant select, insert, update, delete on public.payments to authenticated;

create function private.settle_amount_paid() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if tg_op in ('UPDATE', 'DELETE') then
    update public.documents
    set amount_paid = (select coalesce(sum(p.amount), 0) from public.payments as p
                       where p.document_id = old.document_id)
    where id = old.document_id;
  end if;
  if tg_op in ('INSERT', 'UPDATE') then
    update public.documents
    set amount_paid = (select coalesce(sum(p.amount), 0) from public.payments as p
                       where p.document_id = new.document_id)
    where id = new.document_id;
  end if;
  return null;
end;
$$;

create trigger settle_amount_paid after insert or update or delete on public.payments
  for each row execute function private.settle_amount_paid();

-- An amount paid written straight to a document that has payments goes back to their sum.
create function private.amount_paid_is_payments() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if exists (select 1 from public.payments as p where p.document_id = new.id) then
    new.amount_paid := (select sum(p.amount) from public.payments as p
                        where p.document_id = new.id);
  end if;
  return new;
end;
$$;

create trigger amount_paid_is_payments before update of amount_paid on public.documents
  for each row execute function private.amount_paid_is_payments();

-- An invoice written with an amount paid and no payments, as older clients and backups write
-- it, gets one payment of that amount: dated as the invoice when it is new, else today.
create function private.paid_amount_becomes_payment() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if new.type = 'Invoice' and new.amount_paid > 0
     and not exists (select 1 from public.payments as p where p.document_id = new.id) then
    insert into public.payments (document_id, date, amount, method)
    values (new.id,
            case when tg_op = 'INSERT' then coalesce(new.date, current_date) else current_date end,
            new.amount_paid, new.payment_method);
  end if;
  return null;
end;
$$;

create trigger paid_amount_becomes_payment after insert or update of amount_paid
  on public.documents
  for each row execute function private.paid_amount_becomes_payment();
