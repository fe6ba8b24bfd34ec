/** Below this a shrunk figure gets hard to read; the compact form reads better. */
export const SMALLEST_SCALE = 0.7;

export interface FigureFit {
  compact: boolean;
  /** The font size as a share of the figure's own. */
  scale: number;
}

/**
 * How a one-line figure fits `room` pixels, given the widths of its full and compact forms at
 * full size: whole, shrunk down to SMALLEST_SCALE, or compact and shrunk as far as it must.
 */
export function figureFit(room: number, fullWidth: number, compactWidth: number): FigureFit {
  if (room <= 0 || fullWidth <= room) return { compact: false, scale: 1 };
  if (fullWidth * SMALLEST_SCALE <= room) return { compact: false, scale: room / fullWidth };
  return { compact: true, scale: Math.min(1, room / compactWidth) };
}
