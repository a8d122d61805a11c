// The desktop build's korvalo, run headless as the reference the browser's page is held to.
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

function executable() {
    const file = process.env.KORVALO_EXECUTABLE;
    if (!file) throw new Error('KORVALO_EXECUTABLE names no desktop korvalo (the build sets it)');
    return file;
}

// A fresh folder for the desktop's saves and pictures; remove() takes it away.
export function scratchFolder() {
    const folder = mkdtempSync(join(tmpdir(), 'korvalo-web-test-'));
    return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Plays `args` headless with the saves in `dataDir` and returns the parsed --report line.
export async function desktopReport(args, dataDir) {
    const { stdout } = await run(executable(), ['--headless', '--report', '--data-dir', dataDir, ...args], {
        maxBuffer: 16 * 1024 * 1024,
    });
    const line = stdout
        .split('\n')
        .filter((text) => text.startsWith('{'))
        .pop();
    if (!line) throw new Error(`the desktop korvalo printed no report:\n${stdout}`);
    return JSON.parse(line);
}
