import type { CSSProperties, ReactNode } from "react";

function Bar({
  colour,
  width = "100%",
  height,
  style,
}: {
  colour: string;
  width?: string | number;
  height: number;
  style?: CSSProperties;
}) {
  return <div style={{ background: colour, width, height, borderRadius: 2, ...style }} />;
}

function Row({ children }: { children: ReactNode }) {
  return <div style={{ display: "flex", justifyContent: "space-between", gap: 6 }}>{children}</div>;
}

const RIGHT: CSSProperties = { alignSelf: "flex-end" };

function design(id: string, brand: string): ReactNode {
  switch (id) {
    case "classic":
      return (
        <div
          style={{
            border: `1px solid ${brand}55`,
            borderRadius: 3,
            padding: 6,
            display: "flex",
            flexDirection: "column",
            gap: 5,
          }}
        >
          <Bar colour={brand} width="60%" height={4} style={{ alignSelf: "center" }} />
          <Bar colour={brand} height={2} />
          <Bar colour="#E5E7EB" height={4} />
          <Bar colour="#E5E7EB" height={4} />
          <Bar colour="#E5E7EB" height={4} />
        </div>
      );
    case "compact":
      return (
        <>
          <Row>
            <Bar colour={brand} width="40%" height={3} />
            <Bar colour="#9CA3AF" width="20%" height={3} />
          </Row>
          {Array.from({ length: 7 }, (_, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: fixed stripes
            <Bar key={index} colour={index % 2 === 0 ? "#E5E7EB" : "#F3F4F6"} height={3} />
          ))}
        </>
      );
    case "bold":
      return (
        <>
          <Bar colour={brand} height={22} />
          <Bar colour="#E5E7EB" height={4} />
          <Bar colour="#F3F4F6" height={4} />
          <Bar colour="#E5E7EB" height={4} />
          <Bar colour={brand} width="45%" height={12} style={RIGHT} />
        </>
      );
    case "minimal":
      return (
        <>
          <Row>
            <Bar colour="#111827" width="35%" height={4} />
            <Bar colour="#D1D5DB" width="20%" height={4} />
          </Row>
          <Bar colour="#E5E7EB" height={1} />
          <Bar colour="#F3F4F6" height={3} />
          <Bar colour="#F3F4F6" height={3} />
          <Bar colour="#E5E7EB" height={1} />
        </>
      );
    case "elegant":
      return (
        <div style={{ display: "flex", gap: 6, height: "100%" }}>
          <Bar colour={brand} width={3} height={70} />
          <div style={{ flex: 1, display: "flex", flexDirection: "column", gap: 5 }}>
            <Bar colour="#1F2937" width="55%" height={4} />
            <Bar colour="#D1D5DB" width="30%" height={3} />
            <Bar colour="#E5E7EB" height={3} />
            <Bar colour="#E5E7EB" height={3} />
          </div>
        </div>
      );
    case "corporate":
      return (
        <>
          <Row>
            <Bar colour="#F3F4F6" width="100%" height={20} style={{ flex: 1 }} />
            <Bar colour={brand} width="38%" height={20} style={{ flexShrink: 0 }} />
          </Row>
          <Bar colour={brand} height={4} />
          <Bar colour="#F3F4F6" height={4} />
          <Bar colour="#E5E7EB" height={4} />
        </>
      );
    case "monochrome":
      return (
        <>
          <Bar colour="#111827" height={3} />
          <Row>
            <Bar colour="#111827" width="45%" height={4} />
            <Bar colour="#111827" width="22%" height={4} />
          </Row>
          <Bar colour="#111827" height={5} />
          <Bar colour="#F3F4F6" height={5} />
          <Bar colour="#E5E7EB" height={5} />
        </>
      );
    case "vibrant":
      return (
        <>
          <Bar colour={brand} height={18} style={{ borderRadius: 5 }} />
          <Bar colour={brand} height={4} />
          <Bar colour="#F3F4F6" height={4} />
          <Bar colour="#E5E7EB" height={4} />
          <Bar colour={`${brand}33`} height={10} />
        </>
      );
    case "slate":
      return (
        <>
          <div style={{ position: "relative" }}>
            <Bar colour="#0F172A" height={22} />
            <Bar
              colour={brand}
              width={18}
              height={2}
              style={{ position: "absolute", left: 4, bottom: 3 }}
            />
          </div>
          <Bar colour="#0F172A" height={4} />
          <Bar colour="#F3F4F6" height={4} />
          <Bar colour="#E5E7EB" height={4} />
        </>
      );
    default:
      return (
        <>
          <Bar colour={brand} height={4} />
          <Row>
            <Bar colour="#9CA3AF" width="45%" height={4} />
            <Bar colour={brand} width="22%" height={4} />
          </Row>
          <Bar colour={brand} height={5} />
          <Bar colour="#F3F4F6" height={5} />
          <Bar colour="#E5E7EB" height={5} />
          <Bar colour="#F3F4F6" height={5} />
          <Bar colour={brand} width="40%" height={6} style={RIGHT} />
        </>
      );
  }
}

/** A sketch of a design's page in the brand colour; designs without one show modern's. */
export function TemplateThumbnail({ id, brand }: { id: string; brand: string }) {
  return (
    <div
      data-thumbnail={id}
      style={{
        height: 92,
        padding: 8,
        borderRadius: 8,
        border: "1px solid #E5E7EB",
        background: "#fff",
        display: "flex",
        flexDirection: "column",
        gap: 5,
        overflow: "hidden",
        boxSizing: "border-box",
      }}
    >
      {design(id, brand)}
    </div>
  );
}
