import type { Session } from "@supabase/supabase-js";
import { type ReactNode, useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { getBackend } from "../data/backendClient";
import { LoadingScreen } from "./LoadingScreen";

type GuardState = "loading" | "auth" | "unauth";

export const SESSION_CHECK_LIMIT_MS = 8000;

/** The stored session, or null when there is none, the read fails or it takes too long. */
async function readSessionWithin(limitMs: number): Promise<Session | null> {
  const backend = getBackend();
  if (!backend) return null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<null>((resolve) => {
    timer = setTimeout(() => resolve(null), limitMs);
  });
  try {
    const read = backend.auth.getSession().then(({ data }) => data.session);
    return await Promise.race([read, timeout]);
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

export function SessionGuard({ children }: { children: ReactNode }) {
  const [state, setState] = useState<GuardState>("loading");
  const stateRef = useRef(state);
  stateRef.current = state;
  const navigate = useNavigate();

  useEffect(() => {
    let mounted = true;
    const check = () => {
      readSessionWithin(SESSION_CHECK_LIMIT_MS).then((session) => {
        if (mounted) setState(session ? "auth" : "unauth");
      });
    };
    check();

    const backend = getBackend();
    const subscription = backend?.auth.onAuthStateChange((event, session) => {
      if (!mounted) return;
      if (event === "SIGNED_OUT" || (event !== "INITIAL_SESSION" && !session)) {
        setState("unauth");
      } else if (event === "SIGNED_IN" || event === "TOKEN_REFRESHED") {
        // A refresh (or the client re-announcing a session on focus) must not
        // unmount a signed-in page and lose what the user was typing, so only a
        // guard that is not yet signed in shows the loading screen again.
        if (stateRef.current !== "auth") setState("loading");
        setTimeout(() => {
          if (mounted) check();
        }, 0);
      }
    }).data.subscription;

    return () => {
      mounted = false;
      subscription?.unsubscribe();
    };
  }, []);

  useEffect(() => {
    if (state === "unauth") navigate("/login", { replace: true });
  }, [state, navigate]);

  if (state === "auth") return <>{children}</>;
  return <LoadingScreen />;
}
