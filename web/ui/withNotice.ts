import { errorMessage } from "./errorMessage";
import type { ShowToast } from "./toasts";

export interface Notices<T> {
  /**
   * Said when the work succeeds, made from its result when it depends on it. Left out, or made
   * null, nothing is said: a cancelled dialog or a print the system takes over needs no notice.
   */
  done?: string | ((result: T) => string | null);
  /**
   * Said when the work fails. A text goes before the reason: "Duplicate failed" gives
   * "Duplicate failed: …". A function makes the whole notice from the reason.
   */
  failed: string | ((reason: string) => string);
}

/** Runs a change and says how it went. Resolves with its result, or null when it failed. */
export async function withNotice<T>(
  showToast: ShowToast,
  work: () => Promise<T>,
  { done, failed }: Notices<T>,
): Promise<T | null> {
  let result: T;
  try {
    result = await work();
  } catch (error) {
    const reason = errorMessage(error);
    showToast(typeof failed === "string" ? `${failed}: ${reason}` : failed(reason), "error");
    return null;
  }
  const notice = typeof done === "function" ? done(result) : done;
  if (notice) showToast(notice);
  return result;
}
