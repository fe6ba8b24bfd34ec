-- The three functions the application calls: ensure_organisation, next_document_number and
-- next_document_number_org. They write tables that signed-in users may only read (organisations,
-- memberships) or not reach at all (the counters), so they run as their owner, with a fixed,
-- empty search_path and every name qualified.

-- One counter per owner scope ('user:<id>' or 'org:<id>') and document type.
create table private.document_counters (
  scope text not null,
  doc_type text not null,
  last_value bigint not null,
  primary key (scope, doc_type)
);

-- The caller's user id; a request without a signed-in user is refused.
create function private.signed_in_user() returns uuid
language plpgsql
stable
set search_path = ''
as $$
begin
  if auth.uid() is null then
    raise exception 'permission denied: sign in first' using errcode = '42501';
  end if;
  return auth.uid();
end;
$$;

-- The caller's organisation: the oldest of their active memberships.
create function private.active_organisation(member uuid) returns uuid
language sql
stable
set search_path = ''
as $$
  select m.org_id from public.organisation_members as m
  where m.user_id = member and m.status = 'active'
  order by m.created_at, m.id
  limit 1;
$$;

-- The next number of a scope and type: the prefix, or the type's own when the prefix is null or
-- blank, a hyphen, and the sequence with at least four digits. Counting is one upsert, so
-- concurrent calls queue on the counter's row and never draw the same value.
create function private.draw_document_number(
  counter_scope text, wanted_type text, wanted_prefix text
)
returns text
language plpgsql
set search_path = ''
as $$
declare
  type_prefix text := case wanted_type
    when 'Quote' then 'QUO'
    when 'Invoice' then 'INV'
    when 'Delivery Note' then 'DN'
    when 'Receipt' then 'REC'
  end;
  drawn bigint;
begin
  if type_prefix is null then
    raise exception 'Unknown document type "%"', coalesce(wanted_type, '') using errcode = '22023';
  end if;
  insert into private.document_counters as c (scope, doc_type, last_value)
  values (counter_scope, wanted_type, 1)
  on conflict (scope, doc_type) do update set last_value = c.last_value + 1
  returning c.last_value into drawn;
  return case when btrim(coalesce(wanted_prefix, ''), e' \t') = '' then type_prefix
              else wanted_prefix end
         || '-'
         || case when drawn < 10000 then lpad(drawn::text, 4, '0') else drawn::text end;
end;
$$;

create function public.ensure_organisation(p_name text default null) returns uuid
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  organisation uuid;
begin
  -- Concurrent first calls of one user wait here for each other, so only one creates.
  perform pg_advisory_xact_lock(hashtextextended('ensure_organisation:' || caller::text, 0));
  organisation := private.active_organisation(caller);
  if organisation is not null then
    return organisation;
  end if;
  insert into public.organisations (name, created_by)
  values (coalesce(p_name, 'My Company'), caller)
  returning id into organisation;
  insert into public.organisation_members (org_id, user_id, role, status)
  values (organisation, caller, 'owner', 'active');
  return organisation;
end;
$$;

create function public.next_document_number(doc_type text, doc_prefix text default null)
returns text
language plpgsql
security definer
set search_path = ''
as $$
begin
  return private.draw_document_number('user:' || private.signed_in_user()::text, doc_type,
                                      doc_prefix);
end;
$$;

create function public.next_document_number_org(doc_type text, doc_prefix text default null)
returns text
language plpgsql
security definer
set search_path = ''
as $$
declare
  caller uuid := private.signed_in_user();
  organisation uuid;
begin
  organisation := private.active_organisation(caller);
  if organisation is null then
    raise exception 'You are not an active member of an organisation';
  end if;
  return private.draw_document_number('org:' || organisation::text, doc_type, doc_prefix);
end;
$$;

revoke execute on function public.ensure_organisation(text),
                           public.next_document_number(text, text),
                           public.next_document_number_org(text, text)
  from public, anon;
grant execute on function public.ensure_organisation(text),
                          public.next_document_number(text, text),
                          public.next_document_number_org(text, text)
  to authenticated;
