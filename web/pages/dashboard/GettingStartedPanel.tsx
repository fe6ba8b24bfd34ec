import {
  Building2,
  CircleCheck,
  Coins,
  FilePlus,
  Image,
  type LucideIcon,
  Package,
  PenLine,
  Sparkles,
  UserPlus,
  X,
} from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import {
  CHECKLIST_STEPS,
  type ChecklistFacts,
  checklistProgress,
  readHiddenFlag,
  writeHiddenFlag,
} from "./dashboardFigures";
import { IncludedChip } from "./IncludedChip";
import { ProgressRing } from "./ProgressRing";
import { StepCard } from "./StepCard";

const STEP_ICONS: Record<string, LucideIcon> = {
  profile: Building2,
  logo: Image,
  money: Coins,
  signature: PenLine,
  catalog: Package,
  client: UserPlus,
  document: FilePlus,
};

const INCLUDED: ReadonlyArray<{ label: string; route?: string }> = [
  { label: "17 professional templates", route: "/settings?tab=templates" },
  { label: "Automatic cloud backup" },
  { label: "Syncs with the mobile app" },
];

export function GettingStartedPanel({ facts }: { facts: ChecklistFacts }) {
  const navigate = useNavigate();
  const [hidden, setHidden] = useState(readHiddenFlag);
  const hide = () => {
    writeHiddenFlag();
    setHidden(true);
  };
  if (hidden) return null;

  const progress = checklistProgress(facts);
  const total = CHECKLIST_STEPS.length;

  if (progress.doneCount === total) {
    return (
      <div
        className="card"
        style={{
          padding: 20,
          display: "flex",
          alignItems: "center",
          gap: 16,
          borderColor: "rgba(16,185,129,0.3)",
          background:
            "linear-gradient(135deg, rgba(16,185,129,0.08), rgba(59,130,246,0.06)), var(--surface)",
        }}
      >
        <div
          style={{
            width: 46,
            height: 46,
            borderRadius: 12,
            background: "var(--success)",
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            flexShrink: 0,
          }}
        >
          <CircleCheck size={24} color="#fff" />
        </div>
        <div style={{ flex: 1 }}>
          <div style={{ fontSize: 15, fontWeight: 800, color: "var(--text-1)" }}>
            You’re all set — Corvane Enterprise is ready to go
          </div>
          <div style={{ fontSize: 13, color: "var(--text-2)", marginTop: 2 }}>
            Your setup is complete and everything syncs securely to the cloud and your phone.
          </div>
        </div>
        <button type="button" className="btn btn-ghost" onClick={hide}>
          Dismiss
        </button>
      </div>
    );
  }

  return (
    <section
      className="card"
      aria-label="Getting started"
      style={{ padding: 24, borderColor: "rgba(59,130,246,0.22)" }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 18 }}>
        <ProgressRing percent={progress.percent} />
        <div style={{ flex: 1 }}>
          <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
            <Sparkles size={18} color="var(--brand)" />
            <span
              style={{
                fontFamily: "var(--font-display)",
                fontSize: 18,
                fontWeight: 800,
                color: "var(--text-1)",
              }}
            >
              Get started with Corvane Enterprise
            </span>
          </div>
          <div style={{ fontSize: 13, color: "var(--text-2)", marginTop: 4 }}>
            {progress.doneCount === 0
              ? "A few quick steps to unlock everything the app can do."
              : `Nicely done — ${progress.doneCount} of ${total} steps complete. Keep going!`}
          </div>
        </div>
        <button
          type="button"
          className="btn btn-ghost btn-icon"
          title="Hide setup guide"
          aria-label="Hide setup guide"
          onClick={hide}
        >
          <X size={16} />
        </button>
      </div>
      <div
        style={{
          display: "grid",
          gridTemplateColumns: "repeat(auto-fill, minmax(230px, 1fr))",
          gap: 12,
          marginTop: 22,
        }}
      >
        {CHECKLIST_STEPS.map((step, index) => (
          <StepCard
            key={step.key}
            step={step}
            number={index + 1}
            icon={STEP_ICONS[step.key] ?? Sparkles}
            done={progress.done.has(step.key)}
            next={progress.nextKey === step.key}
            onOpen={() => navigate(step.route)}
          />
        ))}
      </div>
      <div
        style={{
          display: "flex",
          alignItems: "center",
          flexWrap: "wrap",
          gap: 8,
          marginTop: 18,
          paddingTop: 14,
          borderTop: "1px solid var(--border)",
        }}
      >
        <span
          style={{
            fontSize: 11.5,
            fontWeight: 700,
            textTransform: "uppercase",
            color: "var(--text-3)",
            marginRight: 4,
          }}
        >
          Also included
        </span>
        {INCLUDED.map(({ label, route }) => (
          <IncludedChip
            key={label}
            label={label}
            onOpen={route ? () => navigate(route) : undefined}
          />
        ))}
      </div>
    </section>
  );
}
