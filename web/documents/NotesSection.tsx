import { StickyNote } from "lucide-react";
import { FormCard } from "../ui/widgets/FormCard";

export function NotesSection({
  notes,
  onChange,
}: {
  notes: string;
  onChange: (notes: string) => void;
}) {
  return (
    <FormCard icon={StickyNote} title="Notes (optional)">
      <textarea
        className="input"
        rows={3}
        aria-label="Notes"
        placeholder="Internal notes, delivery instructions..."
        value={notes}
        onChange={(event) => onChange(event.target.value)}
      />
    </FormCard>
  );
}
