import { errorMessage } from "./errorMessage";
import type { ShowToast } from "./toasts";

export interface Notices<T> {
  /** Said when the work succeeds, made from its result when it depends on it. */
  done: string | ((result: T) => string);
  /** Said before the reason when the work fails: "Duplicate failed" gives "Duplicate failed: …". */
  failed: string;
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
    showToast(`${failed}: ${errorMessage(error)}`, "error");
    return null;
  }
  showToast(typeof done === "string" ? done : done(result), "success");
  return result;
}
