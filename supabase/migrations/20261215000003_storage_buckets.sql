-- The two buckets: anyone may read an object through its public link; a signed-in user writes
-- (and overwrites) only below a folder named by their own user id. The Storage service enforces
-- each bucket's content types and size limit.

insert into storage.buckets (id, name, public, file_size_limit, allowed_mime_types)
values ('business-logos', 'business-logos', true, 2097152, array['image/png', 'image/jpeg']),
       ('document-pdfs', 'document-pdfs', true, 26214400, array['application/pdf'])
on conflict (id) do update
  set public = excluded.public,
      file_size_limit = excluded.file_size_limit,
      allowed_mime_types = excluded.allowed_mime_types;

-- An upload that overwrites needs all three: insert, and select and update of the object there.
create policy "corvane: upload below own user id" on storage.objects
  for insert to authenticated
  with check (bucket_id in ('business-logos', 'document-pdfs')
              and (storage.foldername(name))[1] = (select auth.uid()::text));

create policy "corvane: read own uploads" on storage.objects
  for select to authenticated
  using (bucket_id in ('business-logos', 'document-pdfs')
         and (storage.foldername(name))[1] = (select auth.uid()::text));

create policy "corvane: overwrite own uploads" on storage.objects
  for update to authenticated
  using (bucket_id in ('business-logos', 'document-pdfs')
         and (storage.foldername(name))[1] = (select auth.uid()::text))
  with check (bucket_id in ('business-logos', 'document-pdfs')
              and (storage.foldername(name))[1] = (select auth.uid()::text));
