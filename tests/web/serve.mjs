// A static file server for the browser build, on 127.0.0.1 only. The web tests start it on a free
// port; `node tests/web/serve.mjs DIR [PORT]` serves DIR for a person's browser.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.ico': 'image/x-icon',
};

// The file a request names, or null when its path would leave the root.
export function fileFor(root, requestUrl) {
    let path;
    try {
        path = decodeURIComponent(new URL(requestUrl, 'http://host').pathname);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + path);
    return file.startsWith(root + sep) ? file : null;
}

function answer(response, status, text) {
    response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end(text + '\n');
}

async function serveFile(root, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(response, 405, 'only GET and HEAD');
    const file = fileFor(root, request.url);
    if (!file) return answer(response, 404, 'not found');
    let info;
    try {
        info = await stat(file);
    } catch {
        return answer(response, 404, 'not found');
    }
    if (!info.isFile()) return answer(response, 404, 'not found');
    response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        // A rebuilt page is never mixed with a cached part of the last one.
        'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') return response.end();
    createReadStream(file)
        .on('error', () => response.destroy())
        .pipe(response);
}

// Resolves to { url, close() } once the server listens; port 0 takes a free one.
export function startServer(directory, port = 0) {
    const root = resolve(directory);
    const server = createServer((request, response) => {
        serveFile(root, request, response).catch(() => response.destroy());
    });
    return new Promise((resolveStarted, rejectStarted) => {
        server.once('error', rejectStarted);
        server.listen(port, '127.0.0.1', () => {
            const { port: bound } = server.address();
            resolveStarted({
                url: `http://127.0.0.1:${bound}/`,
                close: () => new Promise((closed) => server.close(closed)),
            });
        });
    });
}

async function main([directory, port = '0']) {
    if (!directory || !/^\d+$/.test(port) || Number(port) > 65535) {
        console.error('usage: node serve.mjs DIRECTORY [PORT]');
        process.exit(2);
    }
    const info = await stat(directory).catch(() => null);
    if (!info?.isDirectory()) {
        console.error(`serve: ${directory} is not a directory (make web builds it)`);
        process.exit(1);
    }
    const { url } = await startServer(directory, Number(port));
    console.log(`serving ${resolve(directory)} at ${url} (Ctrl+C stops)`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    main(process.argv.slice(2)).catch((error) => {
        console.error(`serve: ${error.message}`);
        process.exit(1);
    });
}
