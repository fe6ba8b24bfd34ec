import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { decodeJwt, startServer, uniqueEmail } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

const alreadyRegistered = /already (been )?registered|user already/i;

describe("account set-up and password sign-in", () => {
  test("anonymous user gets an email and password, signs out and signs in again", async () => {
    const client = server.client();
    const anon = await client.auth.signInAnonymously();
    assert.equal(anon.error, null);
    const { user, session } = anon.data;
    assert.match(user.id, /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    assert.ok(!user.email, "an anonymous user has no email");
    assert.equal(user.is_anonymous, true);
    assert.equal(session.token_type.toLowerCase(), "bearer");
    assert.equal(session.expires_in, 3600);

    const { header, payload } = decodeJwt(session.access_token);
    assert.equal(header.alg, "HS256");
    assert.equal(payload.sub, user.id);
    assert.equal(payload.role, "authenticated");
    assert.equal(payload.exp - payload.iat, 3600);

    const email = uniqueEmail();
    const password = "sixchr"; // the shortest accepted length
    const updated = await client.auth.updateUser({ email, password });
    assert.equal(updated.error, null);
    assert.equal(updated.data.user.id, user.id);
    assert.equal(updated.data.user.email, email);

    const current = await client.auth.getUser();
    assert.equal(current.error, null);
    assert.equal(current.data.user.id, user.id);
    assert.equal(
      current.data.user.email,
      email,
      "the change applies at once, without confirmation",
    );

    assert.equal((await client.auth.signOut()).error, null);
    assert.equal((await client.auth.getSession()).data.session, null);

    const signedIn = await client.auth.signInWithPassword({ email, password });
    assert.equal(signedIn.error, null);
    assert.equal(signedIn.data.user.id, user.id, "the same user continues with an email");
    assert.equal(signedIn.data.user.email, email);
    assert.equal(decodeJwt(signedIn.data.session.access_token).payload.sub, user.id);
  });

  test("a changed password and email apply at once; the old ones stop working", async () => {
    const { client, email, password } = await server.emailUser();
    const newEmail = uniqueEmail();
    const newPassword = "another-secret";
    assert.equal(
      (await client.auth.updateUser({ email: newEmail, password: newPassword })).error,
      null,
    );

    const fresh = server.client();
    const cases = [
      [email, password, false],
      [email, newPassword, false],
      [newEmail, password, false],
      [newEmail, newPassword, true],
    ];
    for (const [tryEmail, tryPassword, accepted] of cases) {
      const { error } = await fresh.auth.signInWithPassword({
        email: tryEmail,
        password: tryPassword,
      });
      assert.equal(
        error === null,
        accepted,
        `${tryEmail === email ? "old" : "new"} email with ${tryPassword}`,
      );
    }
  });

  test('wrong password and unknown email give "Invalid login credentials" (400)', async () => {
    const { email } = await server.emailUser();
    for (const credentials of [
      { email, password: "wrong-password" },
      { email: uniqueEmail(), password: "whatever" },
    ]) {
      const { data, error } = await server.client().auth.signInWithPassword(credentials);
      assert.equal(data.session, null);
      assert.equal(error?.status, 400);
      assert.equal(error.message, "Invalid login credentials");
    }
  });

  test("an email that is already registered is refused with 422", async () => {
    const { email } = await server.emailUser();
    const other = await server.anonymousUser();
    const { error } = await other.client.auth.updateUser({ email, password: "secret-pass" });
    assert.equal(error?.status, 422);
    assert.match(error.message, alreadyRegistered);
    const current = await other.client.auth.getUser();
    assert.ok(!current.data.user.email, "the refused change left the user without email");
  });

  test("emails are compared without regard to case", async () => {
    const { client, user } = await server.anonymousUser();
    const email = uniqueEmail();
    const mixed = email.replace("user-", "User-").replace("example", "EXAMPLE");
    assert.equal(
      (await client.auth.updateUser({ email: mixed, password: "secret-pass" })).error,
      null,
    );
    const signIn = await server
      .client()
      .auth.signInWithPassword({ email, password: "secret-pass" });
    assert.equal(signIn.error, null);
    assert.equal(signIn.data.user.id, user.id);
    const other = await server.anonymousUser();
    const { error } = await other.client.auth.updateUser({
      email: email.toUpperCase(),
      password: "secret-pass",
    });
    assert.equal(error?.status, 422);
    assert.match(error.message, alreadyRegistered);
  });

  test("a password under 6 characters is refused as weak_password and nothing changes", async () => {
    const { client } = await server.anonymousUser();
    const email = uniqueEmail();
    const { error } = await client.auth.updateUser({ email, password: "12345" });
    assert.equal(error?.status, 422);
    assert.equal(error.code, "weak_password");
    assert.match(error.message, /Password should be at least 6 characters/);

    assert.ok(!(await client.auth.getUser()).data.user.email);
    const signIn = await server.client().auth.signInWithPassword({ email, password: "12345" });
    assert.equal(signIn.error?.status, 400);
  });

  test("getUser refuses a token that is not one of the server’s", async () => {
    const { error } = await server.client().auth.getUser("not-a-jwt");
    assert.ok([401, 403].includes(error?.status), `status ${error?.status}`);
  });
});

describe("refresh tokens", () => {
  test("refresh rotates; a spent token presented again ends its session but no other", async () => {
    const { client, user, email, password } = await server.emailUser();
    const { session } = (await client.auth.getSession()).data;
    const elsewhere = await server.client().auth.signInWithPassword({ email, password });
    assert.equal(elsewhere.error, null);
    const refreshed = await client.auth.refreshSession();
    assert.equal(refreshed.error, null);
    const next = refreshed.data.session;
    assert.notEqual(next.refresh_token, session.refresh_token);
    assert.equal(next.user.id, user.id);
    assert.equal((await client.auth.getUser(next.access_token)).data.user?.id, user.id);

    const reuse = await server
      .client()
      .auth.refreshSession({ refresh_token: session.refresh_token });
    assert.equal(reuse.data.session, null);
    assert.equal(reuse.error?.status, 400);
    assert.match(reuse.error.message, /refresh token/i);

    const again = await server.client().auth.refreshSession({ refresh_token: next.refresh_token });
    assert.equal(again.error?.status, 400, "the newest token of that session went with it");
    const other = await server.client().auth.refreshSession({
      refresh_token: elsewhere.data.session.refresh_token,
    });
    assert.equal(other.error, null, "another session of the same user goes on");
  });

  test("sign-out revokes the refresh tokens of every session of the user", async () => {
    const { client, email, password } = await server.emailUser();
    const other = server.client();
    const otherSignIn = await other.auth.signInWithPassword({ email, password });
    assert.equal(otherSignIn.error, null);
    const { data } = await client.auth.getSession();
    const tokens = [data.session.refresh_token, otherSignIn.data.session.refresh_token];

    assert.equal((await client.auth.signOut()).error, null);

    for (const refresh_token of tokens) {
      const { error } = await server.client().auth.refreshSession({ refresh_token });
      assert.equal(error?.status, 400);
    }
    const signInAgain = await server.client().auth.signInWithPassword({ email, password });
    assert.equal(signInAgain.error, null, "signing out does not lock the account");
  });

  test("a garbage refresh token is refused with 400", async () => {
    const { error } = await server.client().auth.refreshSession({ refresh_token: "no-such-token" });
    assert.equal(error?.status, 400);
  });
});

describe("rate limit", () => {
  test("after 10 failed sign-ins for one email the next attempt gets 429", async () => {
    const { email, password } = await server.emailUser();
    const client = server.client();
    for (let attempt = 1; attempt <= 10; attempt += 1) {
      const { error } = await client.auth.signInWithPassword({
        email,
        password: `wrong-${attempt}`,
      });
      assert.equal(error?.status, 400, `attempt ${attempt}`);
    }
    for (const tryPassword of ["wrong-11", password]) {
      const { data, error } = await client.auth.signInWithPassword({
        email,
        password: tryPassword,
      });
      assert.equal(data.session, null);
      assert.equal(error?.status, 429);
      assert.match(error.message, /rate limit|too many/i);
    }

    const bystander = await server.emailUser();
    const { error } = await client.auth.signInWithPassword({
      email: bystander.email,
      password: bystander.password,
    });
    assert.equal(error, null, "the limit applies to one email, not to everyone");
  });

  test("20 wrong passwords sent at once: at most 10 are checked, the others get 429 at once", async () => {
    const { email, password } = await server.emailUser();
    const attempts = Array.from({ length: 20 }, (_, i) =>
      server.client().auth.signInWithPassword({ email, password: `wrong-${i}` }),
    );
    const statuses = (await Promise.all(attempts)).map(({ error }) => error?.status);
    const checked = statuses.filter((status) => status === 400).length;
    assert.ok(checked <= 10, `${checked} of 20 were checked: ${statuses}`);
    assert.ok(
      statuses.every((status) => status === 400 || status === 429),
      `${statuses}`,
    );
    const { error } = await server.client().auth.signInWithPassword({ email, password });
    assert.equal(error?.status, 429, "the right password is refused until the minute is over");
  });
});
