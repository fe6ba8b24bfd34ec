/** The columns joined as `select` text, in a type the client reads: "id, total" stays that. */
export type SelectOf<Columns extends readonly string[]> = Columns extends readonly [
  infer First extends string,
  ...infer Rest extends readonly string[],
]
  ? Rest extends readonly []
    ? First
    : `${First}, ${SelectOf<Rest>}`
  : string;

/**
 * A `select` of these columns (or embeds, such as "payments(date, amount)"). The client types a
 * read's rows from its select text, so a list of columns kept as a constant still gives rows of
 * exactly those columns, and a column the table lacks fails to compile.
 */
export function selectOf<const Columns extends readonly string[]>(
  ...columns: Columns
): SelectOf<Columns> {
  return columns.join(", ") as SelectOf<Columns>;
}
