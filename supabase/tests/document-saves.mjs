// Documents as the page hands them to save_document, shared by the tests of both backends.

// Lines named as given, priced 10, 20, 30 and so on, in their order.
export const lines = (...names) =>
  names.map((name, i) => ({ name, price: 10 * (i + 1), quantity: 1, sort_order: i }));

// Second lines that refuse the whole save: what is wrong, the line itself, and the words the
// refusal must name.
export const refusedItems = [
  ["an item with a column the table lacks", { name: "Tiles", colour: "red" }, /item 2\b.*colour/],
  ["an item with a price that is not a number", { name: "Tiles", price: "lots" }, /item 2\b/],
  ["an item that is not a record", "Tiles", /item 2\b/],
];
