import { type Dispatch, type SetStateAction, useCallback, useRef, useState } from "react";
import { type BusinessSettings, getBusinessSettings } from "../data/businessSettings";
import { listDocuments, listNewestDocuments } from "../data/documents";
import { useToast } from "../ui/toasts";
import { useLoad } from "../ui/useLoad";
import { afterNextPaint } from "./afterNextPaint";
import { LISTED_COLUMNS, type ListedDocument } from "./listedDocument";

/** How many of the newest documents are read first: more than a window shows. */
export const FIRST_ROWS = 60;

export interface ListedDocuments {
  documents: ListedDocument[];
  settings: BusinessSettings | null;
  /** A read is under way and there is nothing to show yet. */
  loading: boolean;
  /** Every document of the type is read; until then `documents` are the newest only. */
  complete: boolean;
  /** How many documents of the type there are, known before all of them are read. */
  total: number;
  /** Changes the rows after a write that the backend has taken. */
  change: Dispatch<SetStateAction<ListedDocument[]>>;
}

/**
 * The documents of `type` for its list, read when the list opens. The newest are read first, so
 * that a list of thousands shows its first rows at once, and then, when there are more, the whole
 * of it; `onStart` is called as each read begins.
 */
export function useListedDocuments(type: string, onStart: () => void): ListedDocuments {
  const showToast = useToast();
  const [documents, setDocuments] = useState<ListedDocument[]>([]);
  const [settings, setSettings] = useState<BusinessSettings | null>(null);
  const [complete, setComplete] = useState(false);
  const [total, setTotal] = useState(0);
  const [reads, setReads] = useState(0);
  const completeRef = useRef(false);

  const loading = useLoad(
    async (stillWanted) => {
      onStart();
      completeRef.current = false;
      setComplete(false);
      const settingsRead = getBusinessSettings().catch(() => null);
      const [newest, loadedSettings] = await Promise.all([
        listNewestDocuments(type, LISTED_COLUMNS, FIRST_ROWS).catch(() => null),
        settingsRead,
      ]);
      if (newest && (newest.rows.length < FIRST_ROWS || newest.rows.length === newest.total)) {
        return [newest.rows, loadedSettings] as const;
      }
      if (!stillWanted()) return [null, loadedSettings] as const;
      if (newest) {
        setDocuments(newest.rows);
        setTotal(newest.total);
        setSettings(loadedSettings);
        // Reading thousands of rows keeps the page busy for a while: the first ones are drawn
        // before that begins.
        await afterNextPaint();
      }
      const rows = await listDocuments(type, LISTED_COLUMNS).then(
        (all) => all ?? [],
        () => null,
      );
      return [rows, loadedSettings] as const;
    },
    {
      loaded: ([rows, loadedSettings]) => {
        if (rows === null) showToast("Failed to load documents", "error");
        completeRef.current = true;
        setDocuments(rows ?? []);
        setTotal(rows?.length ?? 0);
        setSettings(loadedSettings);
        setComplete(true);
      },
    },
    [type, showToast, reads],
  );

  // The whole list's answer was read before a write taken while it was on its way, and would
  // undo that write on the page: the list is read again instead.
  const change = useCallback((update: SetStateAction<ListedDocument[]>) => {
    setDocuments(update);
    if (!completeRef.current) setReads((count) => count + 1);
  }, []);

  return {
    documents,
    settings,
    loading: loading && !complete && documents.length === 0,
    complete,
    total,
    change,
  };
}
