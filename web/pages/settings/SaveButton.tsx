import { Save } from "lucide-react";

export function SaveButton({
  label,
  saving,
  onSave,
  fullWidth = false,
}: {
  label: string;
  saving: boolean;
  onSave: () => void;
  fullWidth?: boolean;
}) {
  return (
    <button
      type="button"
      className="btn btn-primary"
      disabled={saving}
      onClick={onSave}
      style={{ width: fullWidth ? "100%" : undefined, alignSelf: "flex-start" }}
    >
      <Save size={15} />
      {saving ? "Saving..." : label}
    </button>
  );
}
