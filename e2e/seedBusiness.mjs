import { createClient } from "@supabase/supabase-js";

/** A signed-in backend client for an account set up in the browser. */
export async function backendFor(server, email, password = "secret-pass") {
  const backend = createClient(server.url, server.anonKey, { auth: { persistSession: false } });
  const { data, error } = await backend.auth.signInWithPassword({ email, password });
  if (error) throw error;
  return { backend, userId: data.user.id };
}

/** A small business: settings, two clients and a few products, owned by the account. */
export async function seedBusiness(server, email) {
  const { backend, userId } = await backendFor(server, email);
  const owned = (rows) => rows.map((row) => ({ ...row, user_id: userId }));
  const check = ({ error }) => {
    if (error) throw error;
  };
  check(
    await backend.from("business_settings").insert(
      owned([
        {
          business_name: "Sunrise Hardware",
          currency_symbol: "$",
          tax_rate: 15,
          doc_prefix: "SR",
          pdf_template: "modern",
        },
      ]),
    ),
  );
  check(
    await backend.from("clients").insert(
      owned([
        { name: "Acme Ltd", address: "12 Samora Machel Ave, Harare", phone: "+263 77 123 4567" },
        { name: "Borrowdale Builders", address: "4 Borrowdale Rd" },
      ]),
    ),
  );
  check(
    await backend.from("products").insert(
      owned([
        { name: "Cement 50kg", price: 12.5, unit: "bag", sku: "CEM-50" },
        { name: "Roofing sheet", price: 30, unit: "EA", sku: "RF-3M" },
        { name: "River sand", price: 45, unit: "m³", sku: "SND-1" },
      ]),
    ),
  );
  return { backend, userId };
}
