import { type CSSProperties, useLayoutEffect, useRef, useState } from "react";
import { type FigureFit, figureFit } from "./figureFit";

let canvas: HTMLCanvasElement | undefined;

/** The width `text` takes in `element`'s font, or 0 where the page cannot measure text. */
function textWidth(element: HTMLElement, text: string): number {
  canvas ??= document.createElement("canvas");
  const context = canvas.getContext("2d");
  if (!context) return 0;
  const style = getComputedStyle(element);
  context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const spacing = Number.parseFloat(style.letterSpacing) || 0;
  return context.measureText(text).width + spacing * text.length;
}

/**
 * A headline figure kept on one line inside its card: whole when it fits, a little smaller when
 * that is enough, otherwise in its compact form with the whole figure as its tooltip.
 */
export function FittedFigure({
  full,
  compact = full,
  className,
  style,
  testId,
}: {
  full: string;
  compact?: string;
  className?: string;
  style?: CSSProperties;
  testId?: string;
}) {
  const box = useRef<HTMLDivElement>(null);
  const [fit, setFit] = useState<FigureFit>({ compact: false, scale: 1 });

  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    let current = true;
    const measure = () => {
      if (!current) return;
      // A pixel to spare for the rounding between the canvas's widths and the page's.
      const room = element.clientWidth - 1;
      setFit(figureFit(room, textWidth(element, full), textWidth(element, compact)));
    };
    measure();
    // The display font may arrive after the first measure, and cards change width with the window.
    document.fonts?.ready.then(measure);
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    observer?.observe(element);
    return () => {
      current = false;
      observer?.disconnect();
    };
  }, [full, compact]);

  return (
    <div
      ref={box}
      className={className}
      data-testid={testId}
      title={fit.compact ? full : undefined}
      style={{ ...style, whiteSpace: "nowrap", overflow: "hidden" }}
    >
      <span style={{ fontSize: `${fit.scale}em` }}>{fit.compact ? compact : full}</span>
    </div>
  );
}
