export interface Currency {
  code: string;
  symbol: string;
  label: string;
}

/** The currencies a business may choose for its documents. */
export const CURRENCIES: readonly Currency[] = [
  { code: "USD", symbol: "$", label: "USD - US Dollar" },
  { code: "ZWG", symbol: "ZiG", label: "ZWG - Zimbabwe Gold" },
  { code: "ZAR", symbol: "R", label: "ZAR - South African Rand" },
  { code: "GBP", symbol: "£", label: "GBP - British Pound" },
  { code: "EUR", symbol: "€", label: "EUR - Euro" },
  { code: "BWP", symbol: "P", label: "BWP - Botswana Pula" },
];

// Zimbabwe Gold replaced the Zimbabwean dollar in 2024. Documents and settings written in it
// still read, but it is no longer offered.
const RETIRED: readonly Currency[] = [
  { code: "ZWL", symbol: "Z$", label: "ZWL - Zimbabwean Dollar" },
];

/** The currency of a business that has chosen none. */
export const DEFAULT_CURRENCY = "USD";

/** What the settings offer: a retired currency the business still holds stays until changed. */
export function currencyChoices(current: string | null | undefined): readonly Currency[] {
  const retired = RETIRED.find((currency) => currency.code === current);
  return retired ? [...CURRENCIES, retired] : CURRENCIES;
}

export function findCurrency(code: string | null | undefined): Currency | undefined {
  return [...CURRENCIES, ...RETIRED].find((currency) => currency.code === code);
}

/** The symbol shown before amounts in `code`; an unknown code stands for itself. */
export function currencySymbol(code: string): string {
  return findCurrency(code)?.symbol ?? code;
}

/**
 * The currency a document's amounts are in. Documents stored before each kept its own code are
 * read as the business's currency.
 */
export function currencyOf(
  document: { currency_code?: string | null },
  businessCurrency: string | null | undefined,
): string {
  return document.currency_code || businessCurrency || DEFAULT_CURRENCY;
}

export interface CurrencyGroup<T> {
  currency: string;
  documents: T[];
}

/**
 * The documents split by currency, so that no figure adds amounts of two currencies: the
 * business's own currency first (present even without documents), then the others by code.
 */
export function byCurrency<T extends { currency_code?: string | null }>(
  documents: readonly T[],
  businessCurrency: string | null | undefined,
): CurrencyGroup<T>[] {
  const own = businessCurrency || DEFAULT_CURRENCY;
  const groups = new Map<string, T[]>([[own, []]]);
  for (const document of documents) {
    const currency = currencyOf(document, own);
    const group = groups.get(currency);
    if (group) group.push(document);
    else groups.set(currency, [document]);
  }
  const [first, ...others] = [...groups].map(([currency, members]) => ({
    currency,
    documents: members,
  }));
  return [
    first as CurrencyGroup<T>,
    ...others.sort((a, b) => a.currency.localeCompare(b.currency)),
  ];
}
