// Runs the session and organisation operations through the real client against a
// live corvane-server (built by ./build.sh before the tests run).
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
// @ts-expect-error: a plain JavaScript helper shared with the browser tests
import { startServer } from "../../e2e/server.mjs";
import { requireBackend } from "./backendClient";
import { getOwnershipColumns, resolveOrganisation } from "./organisation";
import { createAccount, getAccountInfo, getCurrentUserId, signIn, signOut } from "./session";

let server: { url: string; anonKey: string; stop(): Promise<void> };
let accounts = 0;
const newEmail = () => `session${++accounts}.${Date.now()}@example.co.zw`;

beforeAll(async () => {
  server = await startServer();
  vi.stubGlobal("window", { __CORVANE_BACKEND__: { url: server.url, anonKey: server.anonKey } });
}, 30000);

afterAll(async () => {
  await signOut().catch(() => {});
  vi.unstubAllGlobals();
  await server?.stop();
});

async function organisationName(id: string): Promise<unknown> {
  const { data } = await requireBackend()
    .from("organisations")
    .select("name")
    .eq("id", id)
    .maybeSingle();
  return (data as { name?: unknown } | null)?.name;
}

describe("session and organisation against corvane-server", () => {
  it("refuses a bad email or short password before any request", async () => {
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    await expect(createAccount("not-an-email", "secret-pass")).rejects.toThrow(
      /^Enter a valid email address$/,
    );
    await expect(createAccount(newEmail(), "12345")).rejects.toThrow(
      /^Password must be at least 6 characters$/,
    );
    expect(fetchSpy).not.toHaveBeenCalled();
    fetchSpy.mockRestore();
  });

  it("reports nobody signed in without failing, and the user id read fails", async () => {
    expect(await getAccountInfo()).toEqual({ email: null, isAnonymous: true, userId: null });
    await expect(getCurrentUserId()).rejects.toThrow("Auth session missing!");
    await expect(getOwnershipColumns()).rejects.toThrow("Auth session missing!");
  });

  it("sets up an account on an anonymous user, who keeps the same id with an email", async () => {
    const taken = newEmail();
    await createAccount(taken, "secret-pass");
    await signOut();

    // The anonymous session from the failed attempt stays and is reused by the next one.
    await expect(createAccount(taken, "secret-pass")).rejects.toThrow(
      "That email already has an account. Use “Sign In” instead, or a different email.",
    );
    const anonymous = await getAccountInfo();
    expect(anonymous).toMatchObject({ email: null, isAnonymous: true });
    expect(anonymous.userId).toBeTruthy();

    const email = newEmail();
    await createAccount(`  ${email}  `, "secret-pass");
    expect(await getAccountInfo()).toEqual({
      email,
      isAnonymous: false,
      userId: anonymous.userId,
    });
    expect(await getCurrentUserId()).toBe(anonymous.userId);
    await signOut();

    await expect(signIn(email, "wrong-pass")).rejects.toThrow(
      "Incorrect email or password. Please try again.",
    );
    const { user } = await signIn(email, "secret-pass");
    expect(user.id).toBe(anonymous.userId);
  });

  it("resolves one organisation per user, named after the business, and forgets it on sign-out", async () => {
    const first = newEmail();
    await createAccount(first, "secret-pass");
    const firstUser = await getCurrentUserId();
    const columns = await getOwnershipColumns();
    expect(columns.user_id).toBe(firstUser);
    expect(columns.organisation_id).toBeTruthy();
    expect(await organisationName(columns.organisation_id as string)).toBe("My Company");
    expect(await resolveOrganisation()).toBe(columns.organisation_id);
    await signOut();

    await createAccount(newEmail(), "secret-pass");
    const secondUser = await getCurrentUserId();
    const settings = await requireBackend()
      .from("business_settings")
      .insert({ user_id: secondUser, business_name: "" });
    expect(settings.error).toBeNull();
    const second = await getOwnershipColumns();
    expect(second.user_id).toBe(secondUser);
    expect(second.organisation_id).toBeTruthy();
    expect(second.organisation_id).not.toBe(columns.organisation_id);
    expect(await organisationName(second.organisation_id as string)).toBe("");
  });
});
