import { Fragment } from "react";

/** An amount that may wrap after any thousands separator when its column is too narrow. */
export function BreakableAmount({ text }: { text: string }) {
  const groups = text.split(",");
  return groups.map((group, index) => (
    // biome-ignore lint/suspicious/noArrayIndexKey: the groups are positional and never reorder
    <Fragment key={index}>
      {group}
      {index < groups.length - 1 && (
        <>
          ,<wbr />
        </>
      )}
    </Fragment>
  ));
}
