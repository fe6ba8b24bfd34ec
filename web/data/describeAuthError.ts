const FALLBACK_MESSAGE = "Something went wrong. Please try again.";

/** The first rule whose words occur in the lower-cased message decides the sentence. */
const AUTH_ERROR_RULES: ReadonlyArray<{ matches: (text: string) => boolean; message: string }> = [
  {
    matches: (text) => text.includes("invalid login") || text.includes("invalid credentials"),
    message: "Incorrect email or password. Please try again.",
  },
  {
    matches: (text) => text.includes("email not confirmed"),
    message: "Please confirm your email first — check your inbox for the confirmation link.",
  },
  {
    matches: (text) =>
      text.includes("already registered") ||
      text.includes("already been registered") ||
      text.includes("user already"),
    message: "That email already has an account. Use “Sign In” instead, or a different email.",
  },
  {
    matches: (text) => text.includes("password") && text.includes("6"),
    message: "Password must be at least 6 characters.",
  },
  {
    matches: (text) => text.includes("rate limit") || text.includes("too many"),
    message: "Too many attempts. Please wait a minute and try again.",
  },
  {
    matches: (text) =>
      text.includes("network") || text.includes("fetch") || text.includes("timeout"),
    message: "Network problem — check your internet connection and try again.",
  },
];

function messageOf(error: unknown): string | undefined {
  if (typeof error === "object" && error !== null && "message" in error) {
    const { message } = error as { message: unknown };
    if (typeof message === "string") return message;
  }
  return undefined;
}

/** Turns a backend error into a sentence a user can act on. */
export function describeAuthError(error: unknown): string {
  const own = messageOf(error);
  const text = (own ?? String(error)).toLowerCase();
  const rule = AUTH_ERROR_RULES.find((candidate) => candidate.matches(text));
  if (rule) return rule.message;
  return own ? own : FALLBACK_MESSAGE;
}
