import { useTheme } from "../ui/theme";
import { statusColours } from "./model/statusColours";

/** A status as a pill, in the case it is stored; an empty status and "draft" draw nothing. */
export function StatusBadge({ status }: { status: string | null | undefined }) {
  const { theme } = useTheme();
  if (!status || status === "draft") return null;
  const colours = statusColours(status, theme);
  return (
    <span
      style={{
        display: "inline-block",
        padding: "3px 10px",
        borderRadius: 999,
        fontSize: 11.5,
        fontWeight: 700,
        letterSpacing: "0.3px",
        background: colours.background,
        color: colours.text,
        border: `1px solid ${colours.border}`,
      }}
    >
      {status}
    </span>
  );
}
