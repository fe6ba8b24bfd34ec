// The backend orders text bytewise, which puts "Ärmel" after "Zinc"; every list of clients or
// products is shown in the user's own alphabetical order instead.
const collator = new Intl.Collator();

/** The rows in the user's locale order of their names; equal names keep their order. */
export function sortByName<Row extends { name: string }>(rows: readonly Row[]): Row[] {
  return [...rows].sort((a, b) => collator.compare(a.name, b.name));
}
