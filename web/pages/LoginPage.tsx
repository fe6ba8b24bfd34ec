import { CircleCheck, ShieldCheck, Zap } from "lucide-react";
import { type CSSProperties, type FormEvent, useLayoutEffect, useState } from "react";
import { useNavigate } from "react-router";
import { isBackendConfigured } from "../data/backendClient";
import { createAccount, signIn } from "../data/session";
import { useToast } from "../ui/toasts";
import { withNotice } from "../ui/withNotice";

type Mode = "sign-in" | "set-up";

const SIGN_IN_SHOWN_MARK = "sign-in page shown";

const FEATURES = [
  "Professional quotations & invoices",
  "Live PDF preview & export",
  "Client management & tracking",
  "Revenue analytics dashboard",
];

const fieldStyle: CSSProperties = {
  width: "100%",
  padding: "12px 14px",
  fontSize: 14,
  color: "#f1f5f9",
  background: "rgba(255,255,255,0.04)",
  border: "1px solid rgba(255,255,255,0.1)",
  borderRadius: 10,
  outline: "none",
  transition: "border-color 0.2s, box-shadow 0.2s",
};

const focusedFieldStyle: CSSProperties = {
  ...fieldStyle,
  borderColor: "#3b82f6",
  boxShadow: "0 0 0 3px rgba(59,130,246,0.15)",
};

const labelStyle: CSSProperties = {
  display: "block",
  fontSize: 12,
  fontWeight: 600,
  color: "#94a3b8",
  marginBottom: 6,
};

function LoginField({
  id,
  label,
  ...input
}: {
  id: string;
  label: string;
  type: string;
  value: string;
  placeholder: string;
  autoComplete: string;
  onChange: (value: string) => void;
}) {
  const [focused, setFocused] = useState(false);
  return (
    <div>
      <label htmlFor={id} style={labelStyle}>
        {label}
      </label>
      <input
        id={id}
        name={id}
        type={input.type}
        value={input.value}
        placeholder={input.placeholder}
        autoComplete={input.autoComplete}
        onChange={(event) => input.onChange(event.target.value)}
        onFocus={() => setFocused(true)}
        onBlur={() => setFocused(false)}
        style={focused ? focusedFieldStyle : fieldStyle}
      />
    </div>
  );
}

export function LoginPage() {
  const [mode, setMode] = useState<Mode>("sign-in");
  // The moment the program's start-up is measured to (bench/desktop-start.mjs), as the bare window
  // there is measured: the task after the frame that follows the first one drawing the page. The
  // web view's compositor starts a frame only once it has put the last one on screen, so this is
  // when the page is seen, including the shaders compiled for it. The first frame is asked for as
  // the page enters the document, before it is drawn: a plain effect runs after the first paint.
  useLayoutEffect(() => {
    requestAnimationFrame(() =>
      requestAnimationFrame(() =>
        setTimeout(() => {
          if (performance.getEntriesByName(SIGN_IN_SHOWN_MARK).length === 0) {
            performance.mark(SIGN_IN_SHOWN_MARK);
          }
        }),
      ),
    );
  }, []);
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const navigate = useNavigate();
  const showToast = useToast();
  const configured = isBackendConfigured();
  const signingIn = mode === "sign-in";

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    const trimmedEmail = email.trim();
    if (signingIn && (trimmedEmail === "" || password === "")) {
      showToast("Enter your email and password", "error");
      return;
    }
    setBusy(true);
    const enter = signingIn ? signIn : createAccount;
    await withNotice(
      showToast,
      async () => {
        await enter(trimmedEmail, password);
        navigate("/", { replace: true });
      },
      {
        done: signingIn ? "Signed in" : "Account created — you are all set!",
        failed: (reason) => reason,
      },
    );
    setBusy(false);
  };

  return (
    <div
      className="login-bg"
      style={{
        minHeight: "100vh",
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        padding: 24,
      }}
    >
      <div style={{ position: "relative", width: "100%", maxWidth: 460 }}>
        <div style={{ textAlign: "center", marginBottom: 32 }}>
          <div
            style={{
              width: 64,
              height: 64,
              margin: "0 auto",
              borderRadius: 18,
              background: "linear-gradient(135deg, #f59e0b, #f97316)",
              boxShadow: "0 8px 32px rgba(245,158,11,0.3)",
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
            }}
          >
            <Zap size={32} color="#0f172a" fill="#0f172a" />
          </div>
          <h1
            style={{
              marginTop: 18,
              fontFamily: "Syne, sans-serif",
              fontWeight: 800,
              fontSize: 30,
              color: "#fff",
              letterSpacing: "-0.5px",
            }}
          >
            Corvane <span style={{ fontWeight: 600, color: "#60a5fa" }}>Enterprise</span>
          </h1>
          <p style={{ fontSize: 14, color: "#94a3b8" }}>Professional business document suite</p>
        </div>

        <div
          className="login-card"
          style={{
            background: "rgba(20,28,46,0.8)",
            border: "1px solid rgba(255,255,255,0.08)",
            borderRadius: 20,
            padding: 36,
            boxShadow: "0 24px 64px rgba(0,0,0,0.4)",
          }}
        >
          {!configured && (
            <div
              role="alert"
              style={{
                fontSize: 13,
                color: "#fca5a5",
                background: "rgba(239,68,68,0.1)",
                border: "1px solid rgba(239,68,68,0.2)",
                borderRadius: 10,
                padding: 14,
                marginBottom: 20,
              }}
            >
              The backend is not configured: the settings for the backend project URL and its
              anonymous key are missing, so nobody can sign in from this copy of the app.
            </div>
          )}

          <div style={{ display: "flex", alignItems: "center", gap: 12, marginBottom: 8 }}>
            <div
              style={{
                width: 36,
                height: 36,
                borderRadius: 10,
                background: "rgba(59,130,246,0.12)",
                display: "flex",
                alignItems: "center",
                justifyContent: "center",
              }}
            >
              <ShieldCheck size={18} color="#60a5fa" />
            </div>
            <h2 style={{ fontSize: 18, fontWeight: 700, color: "#f1f5f9" }}>
              {signingIn ? "Sign in to Corvane Enterprise" : "Set up your account"}
            </h2>
          </div>
          <p style={{ fontSize: 13.5, color: "#64748b", marginBottom: 24, lineHeight: 1.5 }}>
            {signingIn
              ? "Enter your email and password. Your documents sync automatically across every device you sign in on."
              : "Choose the email and password you will sign in with from now on, on any device."}
          </p>

          <form
            onSubmit={submit}
            noValidate
            style={{ display: "flex", flexDirection: "column", gap: 16 }}
          >
            <LoginField
              id="email"
              label="Email"
              type="email"
              value={email}
              placeholder="you@yourbusiness.co.zw"
              autoComplete="email"
              onChange={setEmail}
            />
            <LoginField
              id="password"
              label="Password"
              type="password"
              value={password}
              placeholder={signingIn ? "Your password" : "Create a password (min 6 characters)"}
              autoComplete={signingIn ? "current-password" : "new-password"}
              onChange={setPassword}
            />
            <button
              type="submit"
              disabled={busy || !configured}
              style={{
                width: "100%",
                marginTop: 4,
                padding: "13px 18px",
                display: "flex",
                alignItems: "center",
                justifyContent: "center",
                gap: 8,
                fontFamily: "var(--font-sans)",
                fontSize: 14,
                fontWeight: 700,
                color: "#fff",
                background: "linear-gradient(135deg, #3b82f6, #2563eb)",
                border: "none",
                borderRadius: 10,
                boxShadow: "0 4px 16px rgba(59,130,246,0.3)",
                opacity: busy || !configured ? 0.6 : 1,
                cursor: busy || !configured ? "not-allowed" : "pointer",
              }}
            >
              {busy && (
                <span
                  aria-hidden="true"
                  style={{
                    width: 16,
                    height: 16,
                    borderRadius: "50%",
                    border: "2px solid rgba(255,255,255,0.35)",
                    borderTopColor: "#fff",
                    animation: "spin 0.6s linear infinite",
                  }}
                />
              )}
              {busy
                ? signingIn
                  ? "Signing in..."
                  : "Setting up..."
                : signingIn
                  ? "Sign In"
                  : "Create Account"}
            </button>
          </form>

          <button
            type="button"
            onClick={() => setMode(signingIn ? "set-up" : "sign-in")}
            style={{
              display: "block",
              margin: "16px auto 0",
              background: "none",
              border: "none",
              fontSize: 12.5,
              color: "#94a3b8",
            }}
          >
            {signingIn
              ? "First time here? Set up your account →"
              : "← Already have an account? Sign in"}
          </button>

          <ul
            style={{
              marginTop: 24,
              paddingTop: 20,
              borderTop: "1px solid rgba(255,255,255,0.06)",
              display: "grid",
              gap: 8,
            }}
          >
            {FEATURES.map((feature) => (
              <li
                key={feature}
                style={{
                  display: "flex",
                  alignItems: "center",
                  gap: 8,
                  fontSize: 12.5,
                  color: "#64748b",
                }}
              >
                <CircleCheck size={14} color="var(--success)" />
                {feature}
              </li>
            ))}
          </ul>
        </div>

        <p style={{ marginTop: 24, textAlign: "center", fontSize: 12, color: "#475569" }}>
          Powered by Nandel Labs - Harare, Zimbabwe
        </p>
      </div>
    </div>
  );
}
