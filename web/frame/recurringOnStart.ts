import { useEffect } from "react";
import { makeDueRecurringInvoices } from "../data/recurringSchedules";
import { localTodayIso } from "../documents/model/dates";
import { errorMessage } from "../ui/errorMessage";
import { useToast } from "../ui/toasts";

/**
 * Makes the recurring invoices that fell due while the program was closed, once it opens
 * signed in. A second open copy asking at the same time makes none twice: the backend records
 * every date it made.
 */
export function useRecurringInvoicesOnStart() {
  const showToast = useToast();
  useEffect(() => {
    makeDueRecurringInvoices(localTodayIso())
      .then((made) => {
        if (made.length > 0) {
          showToast(`Made ${made.length} recurring invoice${made.length === 1 ? "" : "s"}`);
        }
      })
      .catch((error: unknown) =>
        showToast(`Could not make the recurring invoices: ${errorMessage(error)}`, "error"),
      );
  }, [showToast]);
}
