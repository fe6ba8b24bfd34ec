/**
 * The characters a font draws, as sorted half-open ranges of code points. On the wire (from the
 * build to the page) it is a short text: base-36 numbers, alternately the gap since the last
 * range's end and the next range's length.
 */
export type Coverage = Uint32Array;

export function encodeCoverage(codePoints: Iterable<number>): string {
  const sorted = [...new Set(codePoints)].sort((a, b) => a - b);
  const numbers: number[] = [];
  let end = 0;
  for (let index = 0; index < sorted.length; ) {
    const start = sorted[index] as number;
    let length = 1;
    while (sorted[index + length] === start + length) length++;
    numbers.push(start - end, length);
    end = start + length;
    index += length;
  }
  return numbers.map((number) => number.toString(36)).join(",");
}

export function decodeCoverage(encoded: string): Coverage {
  const numbers = encoded === "" ? [] : encoded.split(",").map((part) => Number.parseInt(part, 36));
  const ranges = new Uint32Array(numbers.length);
  let end = 0;
  for (let index = 0; index + 1 < numbers.length; index += 2) {
    const start = end + (numbers[index] as number);
    end = start + (numbers[index + 1] as number);
    ranges[index] = start;
    ranges[index + 1] = end;
  }
  return ranges;
}

export function covers(coverage: Coverage, codePoint: number): boolean {
  let low = 0;
  let high = coverage.length / 2;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (codePoint < (coverage[middle * 2] as number)) high = middle;
    else if (codePoint >= (coverage[middle * 2 + 1] as number)) low = middle + 1;
    else return true;
  }
  return false;
}
