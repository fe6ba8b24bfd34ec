-- The business data of Corvane Enterprise, the organisations that share it, and who may see and
-- change which rows. The local backend (server/) keeps the same tables under the same rules.

create table public.organisations (
  id uuid primary key default gen_random_uuid(),
  name text,
  created_by uuid,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table public.organisation_members (
  id uuid primary key default gen_random_uuid(),
  org_id uuid not null references public.organisations (id) on delete cascade,
  user_id uuid not null,
  role text not null default 'member',
  status text not null default 'active',
  created_at timestamptz not null default now(),
  unique (org_id, user_id)
);
create index organisation_members_user on public.organisation_members (user_id, status);

create table public.business_settings (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null unique default auth.uid(),
  organisation_id uuid,
  business_name text,
  business_description text,
  address text,
  phone text,
  email text,
  vat_number text,
  tax_number text,
  fax_number text,
  representative text,
  banking_info text,
  terms text,
  currency_code text,
  currency_symbol text,
  primary_color text,
  logo_url text,
  logo_data_url text,
  pdf_template text,
  doc_prefix text,
  tax_rate numeric,
  signature_data_url text,
  signature_name text,
  signature_title text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index business_settings_org on public.business_settings (organisation_id);

create table public.clients (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  organisation_id uuid,
  name text not null,
  email text,
  phone text,
  address text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index clients_user on public.clients (user_id);
create index clients_org on public.clients (organisation_id);

create table public.products (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  organisation_id uuid,
  name text not null,
  description text,
  price numeric not null default 0,
  unit text,
  sku text,
  track_stock boolean not null default false,
  stock_qty numeric,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index products_user on public.products (user_id);
create index products_org on public.products (organisation_id);

create table public.documents (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid(),
  organisation_id uuid,
  type text not null,
  document_number text,
  -- A deleted client leaves its documents with the details copied into them, and no dangling id.
  client_id uuid references public.clients (id) on delete set null,
  client_name text,
  client_address text,
  client_phone text,
  client_tax_number text,
  date date,
  due_date date,
  subject text,
  status text not null default 'draft',
  payment_status text,
  total numeric not null default 0,
  tax_rate numeric,
  discount_amount numeric,
  discount_percent numeric,
  amount_paid numeric,
  payment_method text,
  tin_number text,
  sales_person text,
  transport_and_food numeric,
  currency_code text,
  currency_symbol text not null default '$',
  notes text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index documents_user on public.documents (user_id, created_at);
create index documents_org on public.documents (organisation_id, created_at);
create index documents_client on public.documents (client_id);

create table public.document_items (
  id uuid primary key default gen_random_uuid(),
  document_id uuid not null references public.documents (id) on delete cascade,
  name text,
  price numeric not null default 0,
  quantity numeric not null default 1,
  unit text,
  labour_rate numeric,
  sort_order integer not null default 0,
  created_at timestamptz not null default now()
);
create index document_items_document on public.document_items (document_id, sort_order);

-- Helpers that no client calls live outside the schemas the REST interface serves.
create schema if not exists private;

create function private.touch_updated_at() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  new.updated_at := now();
  return new;
end;
$$;

create trigger touch_updated_at before update on public.organisations
  for each row execute function private.touch_updated_at();
create trigger touch_updated_at before update on public.business_settings
  for each row execute function private.touch_updated_at();
create trigger touch_updated_at before update on public.clients
  for each row execute function private.touch_updated_at();
create trigger touch_updated_at before update on public.products
  for each row execute function private.touch_updated_at();
create trigger touch_updated_at before update on public.documents
  for each row execute function private.touch_updated_at();

-- Row policies. A row belongs to its owner (user_id) and, when it names one, to every active
-- member of its organisation. Organisations and memberships are only read through the REST
-- interface: ensure_organisation creates them.
alter table public.organisations enable row level security;
alter table public.organisation_members enable row level security;
alter table public.business_settings enable row level security;
alter table public.clients enable row level security;
alter table public.products enable row level security;
alter table public.documents enable row level security;
alter table public.document_items enable row level security;

create policy "members read their organisations" on public.organisations
  for select to authenticated
  using (id in (select m.org_id from public.organisation_members as m
                where m.user_id = (select auth.uid()) and m.status = 'active'));

create policy "users read their own memberships" on public.organisation_members
  for select to authenticated
  using (user_id = (select auth.uid()));

-- The same four policies for every table of owned rows. The loop runs over fixed names only.
do $$
declare
  owned_table text;
  member_of text := '(select m.org_id from public.organisation_members as m '
                    'where m.user_id = (select auth.uid()) and m.status = ''active'')';
begin
  foreach owned_table in array array['business_settings', 'clients', 'products', 'documents']
  loop
    execute format('create policy "owners and members read" on public.%I for select '
                   'to authenticated using (user_id = (select auth.uid()) or '
                   'organisation_id in %s)', owned_table, member_of);
    execute format('create policy "users add rows as themselves to their organisations" '
                   'on public.%I for insert to authenticated with check ('
                   'user_id = (select auth.uid()) and '
                   '(organisation_id is null or organisation_id in %s))', owned_table, member_of);
    execute format('create policy "owners and members change" on public.%I for update '
                   'to authenticated using (user_id = (select auth.uid()) or '
                   'organisation_id in %s) with check ((user_id = (select auth.uid()) or '
                   'organisation_id in %s) and (organisation_id is null or '
                   'organisation_id in %s))', owned_table, member_of, member_of, member_of);
    execute format('create policy "owners and members delete" on public.%I for delete '
                   'to authenticated using (user_id = (select auth.uid()) or '
                   'organisation_id in %s)', owned_table, member_of);
  end loop;
end;
$$;

-- Items follow their document: the subquery sees a document only where its own policies let
-- the caller see it.
create policy "items of visible documents" on public.document_items
  for all to authenticated
  using (exists (select 1 from public.documents as d where d.id = document_id))
  with check (exists (select 1 from public.documents as d where d.id = document_id));

grant select on public.organisations, public.organisation_members to authenticated;
grant select, insert, update, delete
  on public.business_settings, public.clients, public.products, public.documents,
     public.document_items
  to authenticated;
