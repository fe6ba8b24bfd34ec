-- Recurring invoices. A schedule names the invoice it copies and when; the page works out the
-- dates that are due and make_recurring_invoices makes them. Every date made is recorded once per
-- schedule, so overlapping starts of the program, or a restart, cannot make one twice.

create table public.recurring_schedules (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  organisation_id uuid,
  template_document_id uuid not null,
  frequency text not null default 'monthly'
    check (frequency in ('weekly', 'fortnightly', 'monthly', 'quarterly', 'yearly')),
  day_of_month integer check (day_of_month between 1 and 31),
  start_date date not null,
  end_after integer check (end_after > 0),
  end_on date,
  skip_weekends boolean not null default false,
  make_as text not null default 'draft' check (make_as in ('draft', 'issued')),
  paused boolean not null default false,
  next_date date,
  last_made date,
  made_count integer not null default 0,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index recurring_schedules_user on public.recurring_schedules (user_id);
create index recurring_schedules_org on public.recurring_schedules (organisation_id);

create trigger touch_updated_at before update on public.recurring_schedules
  for each row execute function private.touch_updated_at();
create trigger keep_row_owner before update of user_id on public.recurring_schedules
  for each row execute function private.keep_row_owner();

-- The same four policies as every other table of owned rows.
alter table public.recurring_schedules enable row level security;

create policy "owners and members read" on public.recurring_schedules for select
  to authenticated using (user_id = (select auth.uid()) or organisation_id in
    (select m.org_id from public.organisation_members as m
     where m.user_id = (select auth.uid()) and m.status = 'active'));
create policy "users add rows as themselves to their organisations" on public.recurring_schedules
  for insert to authenticated with check (user_id = (select auth.uid()) and
    (organisation_id is null or organisation_id in
      (select m.org_id from public.organisation_members as m
       where m.user_id = (select auth.uid()) and m.status = 'active')));
create policy "owners and members change" on public.recurring_schedules for update
  to authenticated
  using (user_id = (select auth.uid()) or organisation_id in
    (select m.org_id from public.organisation_members as m
     where m.user_id = (select auth.uid()) and m.status = 'active'))
  with check ((user_id = (select auth.uid()) or organisation_id in
      (select m.org_id from public.organisation_members as m
       where m.user_id = (select auth.uid()) and m.status = 'active'))
    and (organisation_id is null or organisation_id in
      (select m.org_id from public.organisation_members as m
       where m.user_id = (select auth.uid()) and m.status = 'active')));
create policy "owners and members delete" on public.recurring_schedules for delete
  to authenticated using (user_id = (select auth.uid()) or organisation_id in
    (select m.org_id from public.organisation_members as m
     where m.user_id = (select auth.uid()) and m.status = 'active'));

grant select, insert, update, delete on public.recurring_schedules to authenticated;

-- What was made, out of the REST interface's reach: only the function writes it.
create table private.recurring_runs (
  schedule_id uuid not null references public.recurring_schedules (id) on delete cascade,
  run_date date not null,
  document_id uuid not null,
  created_at timestamptz not null default now(),
  primary key (schedule_id, run_date)
);

-- p_runs is a list of {schedule_id, dates, next_date}. Each date of a schedule the caller may
-- see, that is neither paused nor ended and whose template is an invoice the caller may see,
-- gets one draft invoice copied from the template: dated that day, due as many days later as the
-- template was, numbered as save_document numbers a new document, in the schedule's
-- organisation. A date is made only when it lies within the schedule's start, next date, last
-- made date and end, and has not been made before. The schedule then moves on to the later of
-- its next date and the one given, or ends: when its count is reached, or no next date is given
-- or that date is past its end. Returns the made invoices as
-- {schedule_id, date, document_id}.
--
-- It writes the record of runs, which callers may not, so it runs as its owner and checks what
-- the caller may see itself, with the same conditions as the row policies.
create function public.make_recurring_invoices(p_runs jsonb, p_number_prefix text default null)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  run jsonb;
  schedule public.recurring_schedules;
  made_date date;
  made_id uuid;
  made jsonb := '[]'::jsonb;
  ended boolean;
begin
  if jsonb_typeof(p_runs) is distinct from 'array' then
    raise exception 'The runs are not a list' using errcode = '22023';
  end if;
  for run in select value from jsonb_array_elements(p_runs) loop
    if jsonb_typeof(run) <> 'object' or jsonb_typeof(run -> 'schedule_id') <> 'string'
       or jsonb_typeof(run -> 'dates') is distinct from 'array' then
      raise exception 'A run is a record of schedule_id, dates and next_date'
        using errcode = '22023';
    end if;
  end loop;
  if (select coalesce(sum(jsonb_array_length(value -> 'dates')), 0)
      from jsonb_array_elements(p_runs)) > 1000 then
    raise exception 'One call makes at most 1000 invoices' using errcode = '54000';
  end if;

  for run in select value from jsonb_array_elements(p_runs) loop
    -- The row lock queues overlapping calls for one schedule behind each other.
    select s.* into schedule from public.recurring_schedules as s
    join public.documents as t on t.id = s.template_document_id and t.type = 'Invoice'
    where s.id = (run ->> 'schedule_id')::uuid
      and not s.paused and s.next_date is not null
      and (s.user_id = caller or s.organisation_id in
        (select m.org_id from public.organisation_members as m
         where m.user_id = caller and m.status = 'active'))
      and (t.user_id = caller or t.organisation_id in
        (select m.org_id from public.organisation_members as m
         where m.user_id = caller and m.status = 'active'))
    for update of s;
    if not found then
      continue;
    end if;

    for made_date in
      select distinct value::date from jsonb_array_elements_text(run -> 'dates') order by 1
    loop
      continue when made_date < schedule.start_date or made_date < schedule.next_date
        or made_date <= schedule.last_made or made_date > schedule.end_on
        or schedule.made_count >= schedule.end_after
        or exists (select 1 from private.recurring_runs as r
                   where r.schedule_id = schedule.id and r.run_date = made_date);

      insert into public.documents (user_id, organisation_id, type, document_number, client_id,
        client_name, client_address, client_phone, client_tax_number, date, due_date, subject,
        status, payment_status, total, tax_rate, discount_amount, discount_percent, tin_number,
        sales_person, transport_and_food, currency_code, currency_symbol, notes)
      select caller, schedule.organisation_id, 'Invoice',
        case when private.active_organisation(caller) is not null
             then private.draw_document_number('org:' || private.active_organisation(caller),
                                                'Invoice', p_number_prefix)
             else private.draw_document_number('user:' || caller, 'Invoice', p_number_prefix)
        end,
        t.client_id, t.client_name, t.client_address, t.client_phone, t.client_tax_number,
        made_date, made_date + (t.due_date - t.date), t.subject, 'draft', 'unpaid', t.total,
        t.tax_rate, t.discount_amount, t.discount_percent, t.tin_number, t.sales_person,
        t.transport_and_food, t.currency_code, t.currency_symbol, t.notes
      from public.documents as t where t.id = schedule.template_document_id
      returning id into made_id;

      insert into public.document_items (document_id, name, price, quantity, unit, labour_rate,
                                         sort_order)
      select made_id, i.name, i.price, i.quantity, i.unit, i.labour_rate, i.sort_order
      from public.document_items as i where i.document_id = schedule.template_document_id
      order by i.sort_order, i.created_at;

      insert into private.recurring_runs (schedule_id, run_date, document_id)
      values (schedule.id, made_date, made_id);
      schedule.made_count := schedule.made_count + 1;
      schedule.last_made := made_date;
      made := made || jsonb_build_object('schedule_id', schedule.id, 'date', made_date,
                                         'document_id', made_id);
    end loop;

    ended := run -> 'next_date' is null or jsonb_typeof(run -> 'next_date') = 'null'
             or schedule.made_count >= schedule.end_after
             or (run ->> 'next_date')::date > schedule.end_on;
    update public.recurring_schedules as s
    set made_count = schedule.made_count, last_made = schedule.last_made,
        next_date = case when ended then null
                         else greatest(s.next_date, (run ->> 'next_date')::date) end
    where s.id = schedule.id;
  end loop;
  return made;
end;
$$;

revoke execute on function public.make_recurring_invoices(jsonb, text) from public, anon;
grant execute on function public.make_recurring_invoices(jsonb, text) to authenticated;
