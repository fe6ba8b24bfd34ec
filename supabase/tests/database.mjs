// Access to a fresh copy of the migrated database, as the hosted REST service would make it:
// each request is one transaction that switches to the anon or authenticated role and sets the
// caller's claims, the way PostgREST does for a bearer token.
import { randomUUID } from "node:crypto";
import pg from "pg";

export const TEMPLATE_DATABASE = "corvane_template";

const socket = process.env.CORVANE_PG_SOCKET;

export function connection(database, user) {
  if (!socket) throw new Error("CORVANE_PG_SOCKET is not set: run the tests through run.mjs");
  return { host: socket, database, user };
}

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function begin(client, userId) {
  const role = userId ? "authenticated" : "anon";
  const claims = userId ? { sub: userId, role } : { role };
  await client.query("begin");
  await client.query(`set local role ${role}`);
  await client.query("select set_config('request.jwt.claims', $1, true)", [JSON.stringify(claims)]);
}

export class Database {
  static async create() {
    const name = `corvane_${randomUUID().replaceAll("-", "")}`;
    const server = new pg.Client(connection("postgres", "postgres"));
    await server.connect();
    await server.query(`create database ${name} template ${TEMPLATE_DATABASE}`);
    await server.end();
    const db = new Database(name);
    await db.admin.connect();
    return db;
  }

  constructor(name) {
    this.name = name;
    this.admin = new pg.Client(connection(name, "postgres"));
    this.pool = new pg.Pool({ ...connection(name, "authenticator"), max: 4 });
  }

  // One request by a signed-in user (a user id) or by the anonymous key (null).
  async request(userId, sql, params = []) {
    const client = await this.pool.connect();
    try {
      await begin(client, userId);
      const result = await client.query(sql, params);
      await client.query("commit");
      return result;
    } catch (error) {
      await client.query("rollback");
      throw error;
    } finally {
      client.release();
    }
  }

  as(userId) {
    return {
      query: (sql, params) => this.request(userId, sql, params),
      rows: async (sql, params) => (await this.request(userId, sql, params)).rows,
    };
  }

  // Runs the same request from `count` connections at once. Each transaction stays open until
  // every request has answered or `holdMs` have passed, so a body that reads and then writes
  // without a lock would let every caller read the same state before anyone commits.
  async concurrently(count, userId, sql, params = [], holdMs = 300) {
    const clients = [];
    try {
      for (let i = 0; i < count; i += 1) {
        const client = new pg.Client(connection(this.name, "authenticator"));
        await client.connect();
        clients.push(client);
      }
      await Promise.all(clients.map((client) => begin(client, userId)));
      const answers = clients.map((client) => client.query(sql, params));
      const held = Promise.race([Promise.allSettled(answers), delay(holdMs)]);
      const settled = await Promise.allSettled(
        answers.map(async (answer, i) => {
          try {
            const result = await answer;
            await held;
            await clients[i].query("commit");
            return result;
          } catch (error) {
            await clients[i].query("rollback").catch(() => {});
            throw error;
          }
        }),
      );
      const failure = settled.find((outcome) => outcome.status === "rejected");
      if (failure) throw failure.reason;
      return settled.map((outcome) => outcome.value);
    } finally {
      await Promise.all(clients.map((client) => client.end()));
    }
  }

  async close() {
    await this.pool.end();
    await this.admin.end();
    const server = new pg.Client(connection("postgres", "postgres"));
    await server.connect();
    await server.query(`drop database ${this.name} with (force)`);
    await server.end();
  }
}

export const newUserId = () => randomUUID();

// Two organisations: Alice owns the first, Carol is an active member of it and Dave a member who
// is no longer active; Bob owns the second.
export async function twoOrganisations(db) {
  const [alice, bob, carol, dave] = [newUserId(), newUserId(), newUserId(), newUserId()];
  const organisation = async (name, owner) =>
    (
      await db.admin.query(
        "insert into organisations (name, created_by) values ($1, $2) returning id",
        [name, owner],
      )
    ).rows[0].id;
  const aliceOrg = await organisation("Alice Ltd", alice);
  const bobOrg = await organisation("Bob Ltd", bob);
  const member = (org, user, role, status) =>
    db.admin.query(
      "insert into organisation_members (org_id, user_id, role, status) values ($1, $2, $3, $4)",
      [org, user, role, status],
    );
  await member(aliceOrg, alice, "owner", "active");
  await member(bobOrg, bob, "owner", "active");
  await member(aliceOrg, carol, "member", "active");
  await member(aliceOrg, dave, "member", "suspended");
  return { alice, bob, carol, dave, aliceOrg, bobOrg };
}
