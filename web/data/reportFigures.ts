import { requireBackend } from "./backendClient";

export interface Ageing {
  current: number;
  days1to30: number;
  days31to60: number;
  days60plus: number;
}

export interface TopClient {
  name: string;
  total: number;
}

export interface ReportFigures {
  invoiced: number;
  collected: number;
  vat: number;
  outstanding: number;
  ageing: Ageing;
  topClients: TopClient[];
  invoiceCount: number;
  quoteCount: number;
}

export interface CurrencyFigures {
  currency: string;
  figures: ReportFigures;
}

/** The calendar days a report covers, `end` not among them, and the day it is read on. */
export interface ReportDays {
  start: string;
  end: string;
  today: string;
}

/** Every figure zero. */
export const NO_FIGURES: ReportFigures = {
  invoiced: 0,
  collected: 0,
  vat: 0,
  outstanding: 0,
  ageing: { current: 0, days1to30: 0, days31to60: 0, days60plus: 0 },
  topClients: [],
  invoiceCount: 0,
  quoteCount: 0,
};

/** A report with nothing in it: the business's own currency, every figure zero. */
export function emptyReport(currency: string): CurrencyFigures[] {
  return [{ currency, figures: NO_FIGURES }];
}

/**
 * The reports' figures of every document the caller may read, worked out by the backend, one
 * entry per currency in use: the business's own `currency` first, always (also that of documents
 * naming none), then the others by code. No figure adds amounts of two currencies.
 */
export async function getReportFigures(
  days: ReportDays,
  currency: string,
): Promise<CurrencyFigures[]> {
  const { data } = await requireBackend()
    .rpc("report_figures", {
      p_start: days.start,
      p_end: days.end,
      p_today: days.today,
      p_currency: currency,
    })
    .throwOnError();
  return data as unknown as CurrencyFigures[];
}
