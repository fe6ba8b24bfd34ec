/** What a page shows, alone, until the data it is made of has answered. */
export function PageLoading({ text }: { text: string }) {
  return <div style={{ padding: 40, textAlign: "center", color: "var(--text-3)" }}>{text}</div>;
}
