/** The backend's project URL and anonymous key, or the reason there is none. */
export interface BackendSettings {
  url: string;
  anonKey: string;
}

/** What a host (the desktop shell, or corvane-server serving the page) announces before the page's scripts run. */
export interface AnnouncedBackend {
  url?: unknown;
  anonKey?: unknown;
}

declare global {
  interface Window {
    __CORVANE_BACKEND__?: AnnouncedBackend;
  }
}

/**
 * Build-time settings win; else the backend the host announces; else null
 * ("not configured"). The backend counts as configured when the key is not empty.
 */
export function chooseBackendSettings(
  built: BackendSettings,
  announced: AnnouncedBackend | undefined,
): BackendSettings | null {
  if (built.anonKey !== "") return built;
  if (announced && typeof announced.anonKey === "string" && announced.anonKey !== "") {
    const url = typeof announced.url === "string" ? announced.url : "";
    if (url !== "") return { url, anonKey: announced.anonKey };
  }
  return null;
}

export function readBackendSettings(): BackendSettings | null {
  const announced = typeof window === "undefined" ? undefined : window.__CORVANE_BACKEND__;
  return chooseBackendSettings(
    { url: __CORVANE_BACKEND_URL__, anonKey: __CORVANE_BACKEND_ANON_KEY__ },
    announced,
  );
}
