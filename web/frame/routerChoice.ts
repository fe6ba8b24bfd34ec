export type RouterKind = "memory" | "browser";

export interface RouterEnvironment {
  bridge: { isDesktop?: unknown } | undefined;
  insideShell: boolean;
  protocol: string;
}

/** Inside the shell, or from a "file:" address, the address bar is never used. */
export function chooseRouterKind({ bridge, insideShell, protocol }: RouterEnvironment): RouterKind {
  if (bridge?.isDesktop === true || insideShell || protocol === "file:") return "memory";
  return "browser";
}

/**
 * The in-memory history starts at the sign-in page when no one can be signed in (every other
 * page would only lead there), else at the fragment when it holds a path, else at "/".
 */
export function memoryStartPath(hash: string, mayBeSignedIn = true): string {
  if (!mayBeSignedIn) return "/login";
  const fragment = hash.startsWith("#") ? hash.slice(1) : hash;
  return fragment.startsWith("/") ? fragment : "/";
}
