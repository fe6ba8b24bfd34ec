-- A schedule made as 'issued' issues each invoice it makes, as issue_document issues a draft:
-- the number from the issued sequence, the status "issued" and the event in its history. The
-- invoice is made as a draft first, so its draft number is drawn as well and the two sequences
-- keep in step. Otherwise make_recurring_invoices is as before.
create or replace function public.make_recurring_invoices(p_runs jsonb,
                                                          p_number_prefix text default null)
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

      if schedule.make_as = 'issued' then
        perform public.issue_document(made_id, p_number_prefix);
      end if;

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
