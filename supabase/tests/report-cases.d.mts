// The types of report-cases.mjs, for the page's tests.
export interface ReportPeriod {
  p_start: string;
  p_end: string;
  p_today: string;
  p_currency: string;
}

export interface ReportCaseDocument {
  key: string;
  type: string;
  source?: string;
  [column: string]: unknown;
}

export interface ReportCase {
  name: string;
  documents: ReportCaseDocument[];
  payments?: Array<{ of: string; date: string; amount: number }>;
  reads: Array<{
    period: ReportPeriod;
    expected: Array<{ currency: string; figures: Record<string, unknown> }>;
  }>;
}

export const reportCases: ReportCase[];

export function reportRows(
  owner: string,
  reportCase: ReportCase,
): {
  documents: Array<Record<string, unknown> & { id: string }>;
  payments: Array<{ document_id: string; date: string; amount: number }>;
};

export function comparable(answer: unknown, expected: unknown): [unknown, unknown];
