import { Component, type ErrorInfo, type ReactNode } from "react";

function describeCrash(error: unknown): string {
  if (error instanceof Error) return error.stack || error.message || String(error);
  if (typeof error === "object" && error !== null) {
    const { stack, message } = error as { stack?: unknown; message?: unknown };
    if (typeof stack === "string" && stack) return stack;
    if (typeof message === "string" && message) return message;
  }
  return String(error);
}

function resetAndRestart() {
  try {
    window.localStorage.clear();
  } catch {
    // A reload is still the way out.
  }
  window.location.reload();
}

export function ErrorScreen({ error }: { error: unknown }) {
  return (
    <div
      style={{
        minHeight: "100vh",
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        padding: 24,
        background: "#0f172a",
        color: "#e2e8f0",
        fontFamily: "system-ui, sans-serif",
      }}
    >
      <div style={{ maxWidth: 520, width: "100%", textAlign: "center" }}>
        <h1 style={{ fontSize: 22, fontWeight: 800, marginBottom: 10 }}>Something went wrong</h1>
        <p style={{ fontSize: 14, color: "#94a3b8", lineHeight: 1.6, marginBottom: 18 }}>
          Corvane hit an unexpected error while starting. You can reset the app (this signs you out
          but does not delete your cloud data) and try again.
        </p>
        <pre
          style={{
            textAlign: "left",
            fontSize: 11.5,
            color: "#fca5a5",
            background: "#1e293b",
            padding: 14,
            borderRadius: 10,
            overflow: "auto",
            maxHeight: 200,
            whiteSpace: "pre-wrap",
            wordBreak: "break-word",
            marginBottom: 18,
          }}
        >
          {describeCrash(error)}
        </pre>
        <button
          type="button"
          onClick={resetAndRestart}
          style={{
            padding: "11px 24px",
            fontSize: 14,
            fontWeight: 700,
            color: "#fff",
            background: "linear-gradient(135deg, #3b82f6, #2563eb)",
            border: "none",
            borderRadius: 10,
          }}
        >
          Reset &amp; Restart
        </button>
      </div>
    </div>
  );
}

interface BoundaryState {
  failed: boolean;
  error: unknown;
}

/** The last resort: any render failure below replaces the whole page with the error screen. */
export class ErrorBoundary extends Component<{ children: ReactNode }, BoundaryState> {
  state: BoundaryState = { failed: false, error: null };

  static getDerivedStateFromError(error: unknown): BoundaryState {
    return { failed: true, error };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error("Corvane crashed:", error, info.componentStack);
  }

  render() {
    return this.state.failed ? <ErrorScreen error={this.state.error} /> : this.props.children;
  }
}
