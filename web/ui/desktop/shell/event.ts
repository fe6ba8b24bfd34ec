import { callShell, removeEventHandler, setEventHandler } from "./channel";

/** Starts listening to a shell event; resolves with the function that ends the listening. */
export async function listen(
  event: string,
  handler: (payload: unknown) => void,
): Promise<() => void> {
  const { listener } = await callShell<{ listener: number }>("event", "listen", { event });
  setEventHandler(listener, handler);
  return () => {
    removeEventHandler(listener);
    callShell("event", "unlisten", { listener }).catch(() => {
      // The handler is already gone from the page; the shell's copy is harmless.
    });
  };
}
