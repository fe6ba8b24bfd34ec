/**
 * The page's end of the shell's call interface. The protocol is described in
 * ../shell-protocol.md; this module is loaded only inside the shell.
 */

export interface ShellChannel {
  postMessage(message: string): void;
  onmessage: ((message: string) => void) | null;
}

declare global {
  interface Window {
    __CORVANE_SHELL__?: ShellChannel;
  }
}

export type ShellMessage =
  | { type: "result"; id: number; value?: unknown }
  | { type: "error"; id: number; message?: unknown }
  | { type: "event"; listener: number; payload?: unknown };

interface PendingCall {
  resolve: (value: unknown) => void;
  reject: (error: Error) => void;
}

const pendingCalls = new Map<number, PendingCall>();
const eventHandlers = new Map<number, (payload: unknown) => void>();
let nextCallId = 1;
let connected: ShellChannel | null = null;

function receive(text: string): void {
  let message: ShellMessage;
  try {
    message = JSON.parse(text) as ShellMessage;
  } catch {
    return;
  }
  if (message.type === "event") {
    eventHandlers.get(message.listener)?.(message.payload);
    return;
  }
  const call = pendingCalls.get(message.id);
  if (!call) return;
  pendingCalls.delete(message.id);
  if (message.type === "result") call.resolve(message.value ?? null);
  else call.reject(new Error(String(message.message ?? "The desktop service failed")));
}

function channel(): ShellChannel {
  const shell = window.__CORVANE_SHELL__;
  if (!shell) throw new Error("The desktop shell is not available");
  if (connected !== shell) {
    shell.onmessage = receive;
    connected = shell;
  }
  return shell;
}

/** Calls one operation of one shell service; the promise settles with the shell's answer. */
export function callShell<T>(
  service: string,
  operation: string,
  args: Record<string, unknown> = {},
): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const shell = channel();
    const id = nextCallId++;
    pendingCalls.set(id, { resolve: resolve as (value: unknown) => void, reject });
    try {
      shell.postMessage(JSON.stringify({ type: "call", id, service, operation, args }));
    } catch (error) {
      pendingCalls.delete(id);
      reject(error instanceof Error ? error : new Error(String(error)));
    }
  });
}

export function setEventHandler(listener: number, handler: (payload: unknown) => void): void {
  eventHandlers.set(listener, handler);
}

export function removeEventHandler(listener: number): void {
  eventHandlers.delete(listener);
}
