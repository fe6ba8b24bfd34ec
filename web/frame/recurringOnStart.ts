import { useEffect } from "react";
import { makeDueRecurringInvoices } from "../data/recurringSchedules";
import { localTodayIso } from "../documents/model/dates";
import { useToast } from "../ui/toasts";
import { withNotice } from "../ui/withNotice";

/**
 * Makes the recurring invoices that fell due while the program was closed, once it opens
 * signed in. A second open copy asking at the same time makes none twice: the backend records
 * every date it made.
 */
export function useRecurringInvoicesOnStart() {
  const showToast = useToast();
  useEffect(() => {
    withNotice(showToast, () => makeDueRecurringInvoices(localTodayIso()), {
      done: (made) =>
        made.length > 0
          ? `Made ${made.length} recurring invoice${made.length === 1 ? "" : "s"}`
          : null,
      failed: "Could not make the recurring invoices",
    });
  }, [showToast]);
}
