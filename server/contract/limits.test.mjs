import assert from 'node:assert/strict';
import http from 'node:http';
import net from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, describe, test } from 'node:test';
import { startServer } from './harness.mjs';

const MiB = 1024 * 1024;

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

// Sends the parts (text, bytes, or a pause in ms) on a new connection and reads the answer until
// the server closes the connection. `ms` is the time from the start to the answer's first byte.
function exchange(parts) {
  return new Promise((resolve) => {
    const started = Date.now();
    const socket = net.connect(server.port, '127.0.0.1');
    const chunks = [];
    let firstByteAt;
    socket.on('data', (chunk) => {
      firstByteAt ??= Date.now();
      chunks.push(chunk);
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const [head = '', body = ''] = text.split('\r\n\r\n');
      const [statusLine, ...lines] = head.split('\r\n');
      const headers = Object.fromEntries(
        lines.map((line) => [line.slice(0, line.indexOf(':')).toLowerCase(), line.slice(line.indexOf(':') + 1).trim()]),
      );
      const status = statusLine ? Number(statusLine.split(' ')[1]) : undefined;
      resolve({ status, headers, body, ms: (firstByteAt ?? Date.now()) - started });
    });
    socket.on('connect', async () => {
      for (const part of parts) {
        if (typeof part === 'number') await sleep(part);
        else if (!socket.destroyed) socket.write(part);
      }
    });
  });
}

const get = (headerLines = [], path = '/auth/v1/health') =>
  `GET ${path} HTTP/1.1\r\nHost: x\r\n${headerLines.map((line) => `${line}\r\n`).join('')}Connection: close\r\n\r\n`;
const post = (headerLines) =>
  `POST /rest/v1/clients HTTP/1.1\r\nHost: x\r\n${headerLines.map((line) => `${line}\r\n`).join('')}Connection: close\r\n\r\n`;
const filler = (count, size) => Array.from({ length: count }, (_, i) => `X-Filler-${i}: ${'f'.repeat(size)}`);
const chunked = (bytes) => {
  const piece = Buffer.alloc(MiB, 'c');
  const pieces = Array.from({ length: Math.ceil(bytes / MiB) }, () => `${MiB.toString(16)}\r\n${piece}\r\n`);
  return [...pieces, '0\r\n\r\n'];
};

describe('request size limits', () => {
  const cases = [
    ['a header line over 8 KiB', [get([`X-Big: ${'b'.repeat(9000)}`])], 431],
    ['headers over 32 KiB in all', [get(filler(40, 1000))], 431],
    ['a request line over 8 KiB', [get([], `/auth/v1/health?${'q'.repeat(9000)}`)], 414],
    ['a request line over 32 KiB', [get([], `/auth/v1/health?${'q'.repeat(40000)}`)], 414],
    ['headers just within the limits', [get([...filler(20, 1000), `X-Big: ${'b'.repeat(8000)}`])], 200],
    ['a declared body over 26 MiB', [post([`Content-Length: ${26 * MiB + 1}`]), Buffer.alloc(26 * MiB + 1, 'x')], 413],
    ['a chunked body over 26 MiB', [post(['Transfer-Encoding: chunked']), ...chunked(27 * MiB)], 413],
  ];
  for (const [title, parts, status] of cases) {
    test(`${title} is answered ${status}`, async () => {
      const answer = await exchange(parts);
      assert.equal(answer.status, status, answer.body);
      if (status !== 200) assert.ok(JSON.parse(answer.body).message);
    });
  }
});

test('clients that stall or trickle are answered 408 within seconds, and a request without a body is not waited on', async () => {
  const trickle = [get([]).slice(0, 20), ...Array.from({ length: 14 }, (_, i) => [500, `X-T${i}: 1\r\n`]).flat()];
  const cases = [
    ['a head cut off', [get([]).slice(0, 30)], 408, 1500, 3500],
    ['a body cut off', [post(['Content-Length: 100']), '{"name":'], 408, 1500, 3500],
    ['a body that stops after a while', [post(['Content-Length: 100']), '{"na', 1000, 'me":'], 408, 2500, 4500],
    ['a head trickled line by line', trickle, 408, 4500, 6500],
    // A request that declares no body has none: nothing more is waited for.
    ['a POST without length or chunks', [post([])], 401, 0, 1000],
  ];
  const answers = await Promise.all(cases.map(([, parts]) => exchange(parts)));
  cases.forEach(([title, , expected, earliest, latest], i) => {
    const { status, ms } = answers[i];
    assert.equal(status, expected, title);
    assert.ok(ms >= earliest && ms <= latest, `${title}: answered after ${ms} ms`);
  });
});

test('a flood of connections is turned away with 503 while an established client and a new one after it are served', async () => {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const health = () =>
    new Promise((resolve, reject) => {
      const started = Date.now();
      http
        .get({ host: '127.0.0.1', port: server.port, path: '/auth/v1/health', agent }, (res) => {
          res.resume();
          res.on('end', () => resolve({ status: res.statusCode, ms: Date.now() - started }));
        })
        .on('error', reject);
    });
  try {
    assert.equal((await health()).status, 200);
    const stalled = exchange([get([]).slice(0, 30)]);
    let firstRefusal;
    const refused = new Promise((resolve) => {
      firstRefusal = resolve;
    });
    const flood = Array.from({ length: 200 }, () =>
      exchange([]).then((answer) => {
        if (answer.status === 503) firstRefusal();
        return answer;
      }),
    );
    await Promise.race([refused, sleep(3000)]);
    const newcomer = await exchange([get([])]);
    const during = [];
    for (let i = 0; i < 10; i++) {
      during.push(await health());
      await sleep(100);
    }
    const answers = await Promise.all(flood);

    for (const { status, ms } of during) {
      assert.equal(status, 200);
      assert.ok(ms < 500, `the established client waited ${ms} ms`);
    }
    // Turned away at once while the line is full; on a slow machine the first idle
    // connections may already have timed out and made room, and then it is served.
    if (newcomer.status === 503) {
      assert.ok(newcomer.ms < 500, `the newcomer waited ${newcomer.ms} ms`);
    } else {
      assert.equal(newcomer.status, 200);
    }
    const turnedAway = answers.filter(({ status }) => status === 503);
    assert.ok(turnedAway.length >= 50, `${turnedAway.length} of 200 turned away`);
    for (const { headers, ms } of turnedAway) {
      assert.equal(headers['retry-after'], '1');
      assert.ok(ms < 1000, `turned away after ${ms} ms`);
    }
    // The rest were let in, and closed without an answer since they never asked anything.
    assert.ok(answers.every(({ status }) => status === 503 || status === undefined));
    assert.equal((await stalled).status, 408);
    assert.equal((await exchange([get([])])).status, 200);
  } finally {
    agent.destroy();
  }
});
