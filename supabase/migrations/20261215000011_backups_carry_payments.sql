-- Backups carry each document's payments. import_backup writes every row through
-- private.insert_backup_row; that writer is wrapped so that a document's `payments` are written
-- after it, as its own. Listed payments make up the amount paid. A file from before payments
-- were kept has none, and its invoice's amount paid becomes one payment as the document is
-- written.
alter function private.insert_backup_row(text, jsonb, text) rename to insert_table_row;

create function private.insert_backup_row(target text, row_values jsonb, conflict text default null)
returns uuid
language plpgsql
set search_path = ''
as $$
declare
  payments jsonb;
  payment jsonb;
  new_id uuid;
  i integer;
begin
  if target <> 'documents' or jsonb_typeof(row_values) is distinct from 'object'
     or not row_values ? 'payments' then
    return private.insert_table_row(target, row_values, conflict);
  end if;
  payments := row_values -> 'payments';
  row_values := row_values - 'payments';
  if jsonb_typeof(payments) not in ('array', 'null') then
    raise exception 'its payments are not a list' using errcode = '22023';
  end if;
  if jsonb_typeof(payments) = 'array' and jsonb_array_length(payments) > 1000 then
    raise exception 'A document may hold at most 1000 payments' using errcode = '54000';
  end if;
  if jsonb_typeof(payments) = 'array' and jsonb_array_length(payments) > 0 then
    row_values := row_values - 'amount_paid';
  end if;
  new_id := private.insert_table_row(target, row_values, conflict);
  if jsonb_typeof(payments) = 'array' then
    for i in 0 .. jsonb_array_length(payments) - 1 loop
      payment := payments -> i;
      if jsonb_typeof(payment) = 'object' then
        payment := payment - array['id', 'document_id', 'created_at']
                   || jsonb_build_object('document_id', new_id);
      end if;
      begin
        perform private.insert_table_row('payments', payment);
      exception when others then
        raise exception 'payment %: %', i + 1, sqlerrm using errcode = sqlstate;
      end;
    end loop;
  end if;
  return new_id;
end;
$$;
