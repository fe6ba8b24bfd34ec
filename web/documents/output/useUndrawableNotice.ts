import { useCallback, useRef } from "react";
import type { ShowToast } from "../../ui/toasts";

const SHOWN_CHARACTERS = 8;

export function undrawableMessage(characters: string[]): string {
  const shown = characters.slice(0, SHOWN_CHARACTERS).join(" ");
  const more = characters.length > SHOWN_CHARACTERS ? " …" : "";
  return `The PDF has no font for ${shown}${more}: these characters print as empty boxes.`;
}

/**
 * Says once, for as long as the page is open, that the PDF draws some characters as empty
 * boxes; the preview is rebuilt on every pause in typing and would otherwise repeat it.
 */
export function useUndrawableNotice(showToast: ShowToast): (characters: string[]) => void {
  const said = useRef(false);
  return useCallback(
    (characters: string[]) => {
      if (said.current || characters.length === 0) return;
      said.current = true;
      showToast(undrawableMessage(characters), "info");
    },
    [showToast],
  );
}
