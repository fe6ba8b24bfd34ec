import type { Session, User } from "@supabase/supabase-js";
import { getBackend, NOT_CONFIGURED_MESSAGE, requireBackend } from "./backendClient";
import { describeAuthError } from "./describeAuthError";

export interface AccountInfo {
  email: string | null;
  isAnonymous: boolean;
  userId: string | null;
}

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const MIN_PASSWORD_LENGTH = 6;

/** Asks the Auth service (not the stored session) who is signed in. */
export async function getCurrentUserId(): Promise<string> {
  const { data, error } = await requireBackend().auth.getUser();
  if (error) throw error;
  if (!data.user) throw new Error("You must be signed in to continue");
  return data.user.id;
}

export async function getAccountInfo(): Promise<AccountInfo> {
  const backend = getBackend();
  if (backend) {
    try {
      const { data } = await backend.auth.getUser();
      if (data.user) {
        const email = data.user.email ? data.user.email : null;
        return { email, isAnonymous: email === null, userId: data.user.id };
      }
    } catch {
      // No user is an answer here, not a failure.
    }
  }
  return { email: null, isAnonymous: true, userId: null };
}

async function describingFailures<T>(operation: () => Promise<T>): Promise<T> {
  try {
    return await operation();
  } catch (error) {
    throw new Error(describeAuthError(error));
  }
}

export async function signIn(
  email: string,
  password: string,
): Promise<{ session: Session; user: User }> {
  const backend = getBackend();
  if (!backend) throw new Error(NOT_CONFIGURED_MESSAGE);
  return describingFailures(async () => {
    const { data, error } = await backend.auth.signInWithPassword({ email, password });
    if (error) throw error;
    return { session: data.session, user: data.user };
  });
}

/**
 * Sets up a first-time account: the current session (or a new anonymous one)
 * is given the email and password, so the same user continues with an email.
 */
export async function createAccount(email: string, password: string): Promise<true> {
  const backend = getBackend();
  if (!backend) throw new Error(NOT_CONFIGURED_MESSAGE);
  const trimmedEmail = email.trim();
  if (!EMAIL_PATTERN.test(trimmedEmail)) throw new Error("Enter a valid email address");
  if (password.length < MIN_PASSWORD_LENGTH) {
    throw new Error("Password must be at least 6 characters");
  }
  return describingFailures(async () => {
    const stored = await backend.auth.getSession();
    if (stored.error) throw stored.error;
    if (!stored.data.session) {
      const anonymous = await backend.auth.signInAnonymously();
      if (anonymous.error) throw anonymous.error;
    }
    const updated = await backend.auth.updateUser({ email: trimmedEmail, password });
    if (updated.error) throw updated.error;
    return true as const;
  });
}

/** Ends the session at the Auth service; callers go to "/login" whatever the outcome. */
export async function signOut(): Promise<void> {
  const backend = getBackend();
  if (!backend) return;
  const { error } = await backend.auth.signOut();
  if (error) throw error;
}
