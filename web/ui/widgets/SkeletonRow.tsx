export function SkeletonRow({ cells = 5 }: { cells?: number }) {
  return (
    <tr>
      {Array.from({ length: cells }, (_, index) => (
        // biome-ignore lint/suspicious/noArrayIndexKey: the cells are identical placeholders
        <td key={index} style={{ padding: "14px 16px" }}>
          <div className="skeleton" style={{ height: 14, width: index === 0 ? "60%" : "80%" }} />
        </td>
      ))}
    </tr>
  );
}
