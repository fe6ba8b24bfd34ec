const WOFF_SIGNATURE = 0x774f4646; // "wOFF"
const WOFF_HEADER = 44;
const WOFF_ENTRY = 20;
const SFNT_HEADER = 12;
const SFNT_ENTRY = 16;
// Our fonts have about 15 tables and unpack to a few megabytes.
const MAX_TABLES = 64;
const MAX_UNPACKED = 32 * 1024 * 1024;

async function inflate(data: Uint8Array, length: number): Promise<Uint8Array> {
  const stream = new Blob([data as BlobPart])
    .stream()
    .pipeThrough(new DecompressionStream("deflate"));
  const table = new Uint8Array(await new Response(stream).arrayBuffer());
  if (table.length !== length) throw new Error("A font table does not unpack to its length");
  return table;
}

/**
 * The plain font file inside a WOFF file. The PDF writer reads WOFF too, but unpacks its tables
 * again for every document; for the Chinese face that costs more than the rest of a build, so
 * each face is unpacked once, when it is first needed.
 */
export async function woffToSfnt(woff: Uint8Array): Promise<Uint8Array> {
  const view = new DataView(woff.buffer, woff.byteOffset, woff.byteLength);
  if (woff.length < WOFF_HEADER || view.getUint32(0) !== WOFF_SIGNATURE)
    throw new Error("Not a WOFF font");
  const count = view.getUint16(12);
  if (count === 0 || count > MAX_TABLES || WOFF_HEADER + count * WOFF_ENTRY > woff.length)
    throw new Error("A WOFF font with a broken table directory");
  const tables: { tag: number; checksum: number; data: Uint8Array }[] = [];
  let size = SFNT_HEADER + count * SFNT_ENTRY;
  for (let index = 0; index < count; index++) {
    const entry = WOFF_HEADER + index * WOFF_ENTRY;
    const offset = view.getUint32(entry + 4);
    const packed = view.getUint32(entry + 8);
    const length = view.getUint32(entry + 12);
    if (offset + packed > woff.length || packed > length || size + length > MAX_UNPACKED)
      throw new Error("A WOFF font table lies outside the file or unpacks too large");
    const stored = woff.subarray(offset, offset + packed);
    const data = packed < length ? await inflate(stored, length) : stored;
    tables.push({ tag: view.getUint32(entry), checksum: view.getUint32(entry + 16), data });
    size += (length + 3) & ~3;
  }
  const sfnt = new Uint8Array(size);
  const out = new DataView(sfnt.buffer);
  const searchPower = 2 ** Math.floor(Math.log2(count));
  out.setUint32(0, view.getUint32(4));
  out.setUint16(4, count);
  out.setUint16(6, searchPower * SFNT_ENTRY);
  out.setUint16(8, Math.log2(searchPower));
  out.setUint16(10, (count - searchPower) * SFNT_ENTRY);
  let at = SFNT_HEADER + count * SFNT_ENTRY;
  tables.forEach((table, index) => {
    const record = SFNT_HEADER + index * SFNT_ENTRY;
    out.setUint32(record, table.tag);
    out.setUint32(record + 4, table.checksum);
    out.setUint32(record + 8, at);
    out.setUint32(record + 12, table.data.length);
    sfnt.set(table.data, at);
    at += (table.data.length + 3) & ~3;
  });
  return sfnt;
}
