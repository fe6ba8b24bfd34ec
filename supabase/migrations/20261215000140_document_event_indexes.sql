-- One kind of entry in the documents' history, such as the reminders sent, is read through the
-- owner's (or the organisation's) entries of that kind, not the whole history of every business.
create index document_events_user_action on public.document_events (user_id, action);
create index document_events_org_action on public.document_events (organisation_id, action);
