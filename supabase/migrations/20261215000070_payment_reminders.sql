-- Payment reminders. The business keeps the reminder texts of each stage with its settings (a
-- JSON text the page reads), and record_reminder writes into an invoice's history that its
-- client was sent one.
alter table public.business_settings add column payment_reminders text
  check (length(payment_reminders) <= 20000);

-- record_reminder: the caller sent the client of an invoice they may read a reminder at p_stage
-- (before_due, after_1, after_7 or after_30 days) by p_channel (whatsapp or email). Writes one
-- 'reminder sent' event naming the stage and channel, and returns it.
create function public.record_reminder(p_document_id uuid, p_stage text, p_channel text)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  document public.documents;
  event public.document_events;
begin
  if p_stage is null or p_stage not in ('before_due', 'after_1', 'after_7', 'after_30') then
    raise exception 'Unknown reminder stage "%"', left(p_stage, 40) using errcode = '22023';
  end if;
  if p_channel is null or p_channel not in ('whatsapp', 'email') then
    raise exception 'Unknown reminder channel "%"', left(p_channel, 40) using errcode = '22023';
  end if;
  select * into document from public.documents as d
  where d.id = p_document_id and d.type = 'Invoice'
    and (d.user_id = caller or d.organisation_id in
         (select m.org_id from public.organisation_members as m
          where m.user_id = caller and m.status = 'active'));
  if document.id is null then
    raise exception 'There is no invoice % that you may read', p_document_id
      using errcode = 'P0002';
  end if;
  insert into public.document_events (document_id, user_id, organisation_id, actor_id, action,
                                      field, new_value)
  values (document.id, document.user_id, document.organisation_id, caller, 'reminder sent',
          p_stage, p_channel)
  returning * into event;
  return jsonb_build_object('id', event.id, 'document_id', event.document_id,
                            'action', event.action, 'field', event.field,
                            'new_value', event.new_value, 'created_at', event.created_at);
end;
$$;

revoke execute on function public.record_reminder(uuid, text, text) from public, anon;
grant execute on function public.record_reminder(uuid, text, text) to authenticated;
