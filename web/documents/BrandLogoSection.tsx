import { ImageIcon, Palette, Upload } from "lucide-react";
import { useRef } from "react";
import type { BusinessSettings } from "../data/businessSettings";
import { FormCard } from "../ui/widgets/FormCard";

export function BrandLogoSection({
  settings,
  saving,
  onLogo,
}: {
  settings: BusinessSettings | null;
  saving: boolean;
  onLogo: (file: File) => void;
}) {
  const fileInput = useRef<HTMLInputElement>(null);
  const logo = settings?.logo_data_url || settings?.logo_url;
  return (
    <FormCard
      icon={Palette}
      title="Brand & Logo"
      subtitle={
        settings?.logo_url
          ? "Your logo will appear on the PDF"
          : "Add your logo in Settings before sending documents"
      }
    >
      <div style={{ display: "flex", alignItems: "center", gap: 14 }}>
        <div
          style={{
            width: 64,
            height: 64,
            borderRadius: 10,
            border: "1px solid var(--border)",
            background: "var(--surface-2)",
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            overflow: "hidden",
            flexShrink: 0,
          }}
        >
          {logo ? (
            <img
              src={String(logo)}
              alt="Business logo"
              style={{ width: "100%", height: "100%", objectFit: "contain" }}
            />
          ) : (
            <ImageIcon size={24} color="var(--text-3)" />
          )}
        </div>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ fontSize: 14, fontWeight: 700, color: "var(--text-1)" }}>
            {settings?.business_name || "Business details not set"}
          </div>
          <div style={{ fontSize: 12, color: "var(--text-3)", marginTop: 3, lineHeight: 1.45 }}>
            Upload a PNG or JPG here. Address, banking details, currency, and tax defaults are
            managed from Settings.
          </div>
        </div>
        <button
          type="button"
          className="btn btn-outline btn-sm"
          disabled={saving}
          onClick={() => fileInput.current?.click()}
        >
          <Upload size={14} />
          Upload Logo
        </button>
        <input
          ref={fileInput}
          type="file"
          accept="image/png,image/jpeg"
          aria-label="Logo file"
          style={{ display: "none" }}
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = "";
            if (file) onLogo(file);
          }}
        />
      </div>
    </FormCard>
  );
}
