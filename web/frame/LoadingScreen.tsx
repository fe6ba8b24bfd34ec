import { Zap } from "lucide-react";

export function LoadingScreen() {
  return (
    <div
      style={{
        minHeight: "100vh",
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        justifyContent: "center",
        gap: 20,
        background: "var(--bg)",
      }}
    >
      <div
        style={{
          width: 56,
          height: 56,
          borderRadius: 16,
          background: "linear-gradient(135deg, #f59e0b, #f97316)",
          boxShadow: "0 8px 32px rgba(245,158,11,0.25)",
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
          animation: "float 2s ease-in-out infinite",
        }}
      >
        <Zap size={28} color="#0f172a" fill="#0f172a" />
      </div>
      <div style={{ textAlign: "center" }}>
        <div
          style={{
            fontFamily: "Syne, sans-serif",
            fontWeight: 700,
            fontSize: 20,
            color: "var(--text-1)",
            letterSpacing: "-0.3px",
          }}
        >
          Corvane Enterprise
        </div>
        <div style={{ marginTop: 4, fontSize: 13, color: "var(--text-3)" }}>
          Loading your workspace...
        </div>
      </div>
      <div
        style={{
          width: 120,
          height: 3,
          borderRadius: 999,
          background: "var(--border)",
          overflow: "hidden",
          position: "relative",
        }}
      >
        <div
          style={{
            position: "absolute",
            top: 0,
            height: "100%",
            borderRadius: 999,
            background: "linear-gradient(90deg, var(--brand), var(--accent))",
            animation: "loadingBar 1.5s ease-in-out infinite",
          }}
        />
      </div>
    </div>
  );
}
