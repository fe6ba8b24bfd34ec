-- The lists read one type of document, newest first, and the sidebar counts each type: both
-- go straight to an owner's (or an organisation's) documents of that type in creation order.
create index documents_user_type on public.documents (user_id, type, created_at);
create index documents_org_type on public.documents (organisation_id, type, created_at);

-- The same rule as before, written so that the planner can use those indexes: "in (subquery)"
-- beside an "or" became a filter run on every row of every business, where "= any (array(...))"
-- is computed once and looked up through the organisation index.
drop policy "owners and members read" on public.documents;
create policy "owners and members read" on public.documents for select to authenticated
  using (user_id = (select auth.uid())
         or organisation_id = any (array(select m.org_id from public.organisation_members as m
                                         where m.user_id = (select auth.uid())
                                           and m.status = 'active')));
