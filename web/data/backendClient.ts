import { createClient, type SupabaseClient } from "@supabase/supabase-js";
import { readBackendSettings } from "./backendSettings";
import type { Database } from "./schema";

export const AUTH_STORAGE_KEY = "corvane.auth";
export const NOT_CONFIGURED_MESSAGE = "Supabase is not configured";

/** The client typed by the hosted schema's tables and functions, which both backends keep. */
export type Backend = SupabaseClient<Database>;

let client: Backend | null | undefined;

/**
 * The one backend client of the page, or null when the backend is not configured.
 * Table reads (GET and HEAD) are retried by the client itself: 3 times, 1, 2 and
 * 4 s apart or as Retry-After asks, on a network failure, 503 or 520; writes and
 * function calls never are.
 */
export function getBackend(): Backend | null {
  if (client === undefined) {
    const settings = readBackendSettings();
    client = settings
      ? createClient<Database>(settings.url, settings.anonKey, {
          auth: {
            storageKey: AUTH_STORAGE_KEY,
            persistSession: true,
            autoRefreshToken: true,
            detectSessionInUrl: false,
            // No `lock`: this client version then runs each auth operation at once
            // (no navigator.locks, no queue), sharing only an in-flight token refresh.
          },
        })
      : null;
  }
  return client;
}

/**
 * Whether a session may be stored: false only when the client's storage surely holds none, so
 * that the page can open on the sign-in page without waiting for the client to read it.
 */
export function mayHaveStoredSession(): boolean {
  try {
    return window.localStorage.getItem(AUTH_STORAGE_KEY) !== null;
  } catch {
    return true;
  }
}

export function isBackendConfigured(): boolean {
  return getBackend() !== null;
}

/** The backend client, or a failure with "Supabase is not configured". */
export function requireBackend(): Backend {
  const backend = getBackend();
  if (!backend) throw new Error(NOT_CONFIGURED_MESSAGE);
  return backend;
}
