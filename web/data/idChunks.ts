// Ids travel in the query string; this many keep a request line well within its limit.
const IDS_PER_REQUEST = 150;

/** The ids in runs short enough for one request's `in` filter each. */
export function idChunks(ids: readonly string[]): string[][] {
  const chunks: string[][] = [];
  for (let start = 0; start < ids.length; start += IDS_PER_REQUEST) {
    chunks.push(ids.slice(start, start + IDS_PER_REQUEST));
  }
  return chunks;
}
