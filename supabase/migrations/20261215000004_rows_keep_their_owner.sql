-- A change keeps a row's owner or makes the row the caller's; it never hands the row to another
-- user. The update policies see only the changed row, so they cannot tell a kept owner from a
-- new one: this trigger compares the two. Requests without a signed-in user (the service role,
-- the project's own SQL editor) are not held to it.

create function private.keep_row_owner() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  if auth.uid() is not null
     and new.user_id is distinct from old.user_id
     and new.user_id is distinct from auth.uid() then
    raise exception 'new row violates row-level security policy for table "%"', tg_table_name
      using errcode = '42501';
  end if;
  return new;
end;
$$;

create trigger keep_row_owner before update of user_id on public.business_settings
  for each row execute function private.keep_row_owner();
create trigger keep_row_owner before update of user_id on public.clients
  for each row execute function private.keep_row_owner();
create trigger keep_row_owner before update of user_id on public.products
  for each row execute function private.keep_row_owner();
create trigger keep_row_owner before update of user_id on public.documents
  for each row execute function private.keep_row_owner();
