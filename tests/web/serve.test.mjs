// The static server: the build's files with the types a browser needs, nothing outside its folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { startServer } from './serve.mjs';

// A raw GET, its path sent exactly as written.
function get(url, path) {
    return new Promise((resolveAnswer, rejectAnswer) => {
        const { hostname, port } = new URL(url);
        request({ hostname, port, path }, (answer) => {
            let body = '';
            answer.on('data', (chunk) => (body += chunk));
            answer.on('end', () => resolveAnswer({ status: answer.statusCode, type: answer.headers['content-type'], body }));
        })
            .on('error', rejectAnswer)
            .end();
    });
}

test('the server gives the build its files and nothing beside them', async (t) => {
    const folder = mkdtempSync(join(tmpdir(), 'korvalo-serve-'));
    t.after(() => rmSync(folder, { recursive: true, force: true }));
    mkdirSync(join(folder, 'web'));
    writeFileSync(join(folder, 'web', 'index.html'), 'page');
    writeFileSync(join(folder, 'web', 'korvalo.wasm'), 'wasm');
    writeFileSync(join(folder, 'secret.txt'), 'secret');
    const server = await startServer(join(folder, 'web'));
    t.after(server.close);

    const cases = [
        { path: '/', status: 200, type: 'text/html; charset=utf-8', body: 'page' },
        { path: '/index.html?autoplay&seed=7', status: 200, body: 'page' },
        { path: '/korvalo.wasm', status: 200, type: 'application/wasm', body: 'wasm' },
        { path: '/missing.js', status: 404 },
        { path: '/../secret.txt', status: 404 },
        { path: '/%2e%2e/secret.txt', status: 404 },
        { path: '/..%2fsecret.txt', status: 404 },
        { path: '/index.html%00.png', status: 404 },
    ];
    for (const { path, ...wanted } of cases) {
        const answer = await get(server.url, path);
        for (const [field, value] of Object.entries(wanted)) assert.equal(answer[field], value, `${path}: ${field}`);
    }
});
