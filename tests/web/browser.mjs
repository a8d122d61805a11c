// Headless Chromium for the web tests, driven by puppeteer-core: the machine's own browser, never a
// downloaded one.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, isAbsolute, join } from 'node:path';

// The packages are installed into the build tree, not beside these scripts.
const modules = process.env.KORVALO_WEB_MODULES;
if (!modules) throw new Error('KORVALO_WEB_MODULES names no folder with puppeteer-core (the build sets it)');
const puppeteer = createRequire(join(modules, 'package.json'))('puppeteer-core');

// Generous: they only keep a hung browser from hanging the suite. What the tests wait for is an
// event of the page, not an amount of time.
export const SAFETY_TIMEOUT_MS = 20 * 60 * 1000;

function isExecutable(file) {
    try {
        accessSync(file, constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

// CHROMIUM from the environment (a path, or a name looked up on PATH), else chromium on PATH.
export function findChromium() {
    const wanted = process.env.CHROMIUM || 'chromium';
    if (isAbsolute(wanted) || wanted.includes('/')) {
        if (isExecutable(wanted)) return wanted;
        throw new Error(`CHROMIUM=${wanted} is not an executable file`);
    }
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        if (folder && isExecutable(join(folder, wanted))) return join(folder, wanted);
    }
    throw new Error(`no ${wanted} on PATH (scripts/packages-web-test.txt installs Debian's chromium)`);
}

function chromiumArguments(profile) {
    const flags = [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        // The game's timer keeps running in a tab the test is not looking at.
        '--disable-background-timer-throttling',
        '--disable-renderer-backgrounding',
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox refuses to start as root; a user's browser keeps it.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    return flags;
}

// A fresh browser with a profile of its own; close() removes the profile.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'korvalo-chromium-'));
    try {
        const browser = await puppeteer.launch({
            executablePath: findChromium(),
            headless: false,
            args: chromiumArguments(profile),
            defaultViewport: null,
            protocolTimeout: SAFETY_TIMEOUT_MS,
            timeout: SAFETY_TIMEOUT_MS,
        });
        return {
            browser,
            close: async () => {
                await browser.close();
                rmSync(profile, { recursive: true, force: true });
            },
        };
    } catch (error) {
        rmSync(profile, { recursive: true, force: true });
        throw error;
    }
}

// A page of the game at `url`, its viewport `width` x `height`, with its console lines collected.
export async function openPage(browser, url, { width = 1024, height = 614 } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await goTo(page, url);
    return { page, log };
}

// The page loads `url` in place, as a reload with another address would.
export async function goTo(page, url) {
    await page.goto(url, { waitUntil: 'load', timeout: SAFETY_TIMEOUT_MS });
}

// Waits for the page's run of `frames` to end and returns its report, parsed.
export async function finishedReport(page) {
    let stopWatching;
    const crashed = new Promise((_, rejectCrash) => {
        const onCrash = (error) => rejectCrash(new Error(`the page crashed: ${error.message}`));
        page.once('error', onCrash);
        stopWatching = () => page.off('error', onCrash);
    });
    const done = page.waitForFunction(() => document.title === 'korvalo: done', {
        polling: 250,
        timeout: SAFETY_TIMEOUT_MS,
    });
    try {
        await Promise.race([done, crashed]);
    } finally {
        stopWatching();
        done.catch(() => {});
    }
    const text = await page.evaluate(() => window.korvaloReport);
    if (typeof text !== 'string') throw new Error(`the finished page left no report (${typeof text})`);
    return JSON.parse(text);
}

// Waits until a console line of the page contains `text`, and returns that line.
export async function logLine(page, log, text) {
    const found = () => log.find((line) => line.includes(text));
    if (found()) return found();
    return new Promise((resolveLine, rejectLine) => {
        const timer = setTimeout(() => {
            page.off('console', listen);
            rejectLine(new Error(`no console line with "${text}"; the page said:\n${log.join('\n')}`));
        }, SAFETY_TIMEOUT_MS);
        const listen = (message) => {
            if (!message.text().includes(text)) return;
            clearTimeout(timer);
            page.off('console', listen);
            resolveLine(message.text());
        };
        page.on('console', listen);
    });
}
