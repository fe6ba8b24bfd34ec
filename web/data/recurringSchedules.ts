import {
  datesDue,
  maxDatesAtOnce,
  nextDateFrom,
  type ScheduleTerms,
} from "../documents/model/recurringDates";
import { requireBackend } from "./backendClient";
import { getBusinessSettings } from "./businessSettings";
import { getOwnershipColumns } from "./organisation";
import type { MadeInvoice, MakeAs, RecurringRun, Tables } from "./schema";

export type { MakeAs } from "./schema";

/** What the user chooses for a schedule: its calendar and how its invoices are made. */
export interface ScheduleChoice extends ScheduleTerms {
  make_as: MakeAs;
}

export type RecurringSchedule = Tables<"recurring_schedules">;

/** Every schedule the user may see, the soonest next date first and ended ones last. */
export async function listSchedules(): Promise<RecurringSchedule[]> {
  const { data } = await requireBackend()
    .from("recurring_schedules")
    .select("*")
    .order("next_date", { ascending: true, nullsFirst: false })
    .order("created_at")
    .throwOnError();
  return data;
}

const termColumns = (terms: ScheduleChoice) => ({
  frequency: terms.frequency,
  day_of_month: terms.frequency === "monthly" ? terms.day_of_month : null,
  start_date: terms.start_date,
  end_after: terms.end_after,
  end_on: terms.end_on,
  skip_weekends: terms.skip_weekends,
  make_as: terms.make_as,
});

const dayAfter = (date: string) => {
  const next = new Date(`${date}T00:00:00Z`);
  next.setUTCDate(next.getUTCDate() + 1);
  return next.toISOString().slice(0, 10);
};

/** A new schedule copying the invoice `templateId`, due first on its first date. */
export async function createSchedule(
  templateId: string,
  terms: ScheduleChoice,
): Promise<RecurringSchedule> {
  const { data } = await requireBackend()
    .from("recurring_schedules")
    .insert({
      ...(await getOwnershipColumns()),
      ...termColumns(terms),
      template_document_id: templateId,
      next_date: nextDateFrom(terms, terms.start_date, 0),
    })
    .select()
    .single()
    .throwOnError();
  return data;
}

/**
 * New terms for a schedule: it goes on from the day after the last invoice it made, so an edit
 * never makes a date twice nor one it has already passed over.
 */
export async function updateSchedule(
  schedule: RecurringSchedule,
  terms: ScheduleChoice,
): Promise<void> {
  const from = schedule.last_made ? dayAfter(schedule.last_made) : terms.start_date;
  await requireBackend()
    .from("recurring_schedules")
    .update({ ...termColumns(terms), next_date: nextDateFrom(terms, from, schedule.made_count) })
    .eq("id", schedule.id)
    .throwOnError();
}

/** A paused schedule makes nothing; on resuming it goes on from `today`, skipping what passed. */
export async function setSchedulePaused(
  schedule: RecurringSchedule,
  paused: boolean,
  today: string,
): Promise<void> {
  const resumed = paused ? {} : { next_date: nextDateFrom(schedule, today, schedule.made_count) };
  await requireBackend()
    .from("recurring_schedules")
    .update({ paused, ...resumed })
    .eq("id", schedule.id)
    .throwOnError();
}

/** An ended schedule keeps its history and makes nothing more. */
export async function endSchedule(id: string): Promise<void> {
  await requireBackend()
    .from("recurring_schedules")
    .update({ next_date: null })
    .eq("id", id)
    .throwOnError();
}

/**
 * Makes the invoices every running schedule has due by `today`, each dated its own day. The
 * backend records each date it makes, so a second open copy of the program or a restart makes
 * none of them again. One call makes up to a bounded number of dates in one transaction; a
 * longer backlog takes several.
 */
export async function makeDueRecurringInvoices(today: string): Promise<MadeInvoice[]> {
  const backend = requireBackend();
  const { data } = await backend
    .from("recurring_schedules")
    .select("*")
    .eq("paused", false)
    .lte("next_date", today)
    .throwOnError();
  const batches: RecurringRun[][] = [];
  let room = 0;
  for (const schedule of data) {
    const { dates, nextDate } = datesDue(schedule, today);
    if (dates.length === 0) continue;
    if (dates.length > room) {
      batches.push([]);
      room = maxDatesAtOnce;
    }
    batches.at(-1)?.push({ schedule_id: schedule.id, dates, next_date: nextDate });
    room -= dates.length;
  }
  if (batches.length === 0) return [];
  const settings = await getBusinessSettings().catch(() => null);
  const made: MadeInvoice[] = [];
  for (const runs of batches) {
    const { data: batch } = await backend
      .rpc("make_recurring_invoices", {
        p_runs: runs,
        p_number_prefix: settings?.doc_prefix ?? null,
      })
      .throwOnError();
    made.push(...batch);
  }
  return made;
}
