import { Check } from "lucide-react";
import { useState } from "react";
import { TEMPLATE_CATALOGUE } from "../../pdf/templateCatalogue";
import { TemplateThumbnail } from "./TemplateThumbnail";

/** One button per design of the catalogue, in catalogue order. */
export function TemplateGallery({
  value,
  brand,
  onChange,
}: {
  value: string;
  brand: string;
  onChange: (id: string) => void;
}) {
  const [hovered, setHovered] = useState<string | null>(null);
  return (
    <div
      style={{
        display: "grid",
        gridTemplateColumns: "repeat(auto-fill, minmax(150px, 1fr))",
        gap: 12,
      }}
    >
      {TEMPLATE_CATALOGUE.map((entry) => {
        const selected = entry.id === value;
        return (
          <button
            key={entry.id}
            type="button"
            aria-pressed={selected}
            aria-label={entry.name}
            onClick={() => onChange(entry.id)}
            onMouseEnter={() => setHovered(entry.id)}
            onMouseLeave={() => setHovered(null)}
            style={{
              display: "flex",
              flexDirection: "column",
              justifyContent: "flex-start",
              padding: 8,
              borderRadius: 12,
              textAlign: "left",
              font: "inherit",
              cursor: "pointer",
              background: "var(--surface)",
              color: "var(--text-1)",
              border: `2px solid ${
                selected
                  ? "var(--brand)"
                  : hovered === entry.id
                    ? "var(--border-2)"
                    : "var(--border)"
              }`,
              boxShadow: selected ? "0 6px 20px rgba(59,130,246,0.18)" : "none",
              transition: "border-color 0.2s, box-shadow 0.2s",
            }}
          >
            <TemplateThumbnail id={entry.id} brand={brand} />
            <div
              style={{
                display: "flex",
                alignItems: "center",
                gap: 4,
                marginTop: 8,
                fontSize: 13,
                fontWeight: 600,
              }}
            >
              {entry.name}
              {selected && <Check size={14} color="var(--brand)" />}
            </div>
            <div style={{ fontSize: 11, color: "var(--text-3)", marginTop: 2 }}>
              {entry.description}
            </div>
          </button>
        );
      })}
    </div>
  );
}
