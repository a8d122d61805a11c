// What the web tests know of the game itself: the page's address, where START is, and the bounds
// within which the browser's frames stand for the desktop's.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { SAFETY_TIMEOUT_MS, launchBrowser } from './browser.mjs';
import { desktopReport } from './desktop.mjs';
import { compareCanvas, describe, tryCompareCanvas, withinBounds } from './pixels.mjs';
import { startServer } from './serve.mjs';

export const FRAME = { width: 1024, height: 614 };
export const FRAME_SIZE = `${FRAME.width}x${FRAME.height}`;

// The design area and the title screen's START button in it (y up, as the game places it).
const DESIGN = { width: 1024, height: 614 };
const START_IN_DESIGN = { x: 784, y: 243 };
// START's centre on a frame of FRAME's size, in pixels from the top left.
export const START_TAP = { x: START_IN_DESIGN.x, y: DESIGN.height - START_IN_DESIGN.y };
// The button as drawn on a frame of FRAME's size, in pixels from the top left.
export const START_BUTTON = { x: 664, y: 342, width: 240, height: 56 };

// SwiftShader and Mesa's llvmpipe drew the last frames of autoplayed runs (seeds 3, 7, 11; 1200 to
// 3600 frames) a mean 0.04 apart per channel at most, with at most 0.01% of the pixels more than
// 16 apart. The bounds leave ten times that room, and stay below what one changed digit of a
// caption moves.
export const SAME_FRAME = { mean: 0.5, offBy: 16, farOffShare: 0.001 };

// Asserts that the page's canvas shows `what` as `picture` does (inside `region`, or whole), and
// notes how far apart they were in the test's output.
export async function assertSameFrame(t, page, picture, what, region = null) {
    const comparison = await compareCanvas(page, picture, { region, offBy: SAME_FRAME.offBy });
    t.diagnostic(`${what} against the desktop's: ${describe(comparison)}`);
    assert.ok(withinBounds(comparison, SAME_FRAME), `${what} differs from the desktop's: ${describe(comparison)}`);
}

// The page of the browser build with `params` as its command line, e.g. { autoplay: true, seed: 7 }.
export function gameUrl(server, params) {
    const query = Object.entries({ size: FRAME_SIZE, ...params })
        .map(([name, value]) => (value === true ? name : `${name}=${encodeURIComponent(value)}`))
        .join('&');
    return `${server.url}index.html?${query}`;
}

// Where a tap at START lands on the page: the design area fills the canvas without borders, centred.
export async function startButtonPoint(page) {
    const box = await page.evaluate(() => {
        const canvas = document.querySelector('canvas');
        const { left, top, width, height } = canvas.getBoundingClientRect();
        return { left, top, width, height };
    });
    const scale = Math.max(box.width / DESIGN.width, box.height / DESIGN.height);
    return {
        x: box.left + box.width / 2 + (START_IN_DESIGN.x - DESIGN.width / 2) * scale,
        y: box.top + box.height / 2 - (START_IN_DESIGN.y - DESIGN.height / 2) * scale,
    };
}

// The desktop's title screen, drawn to `folder`/title.png from a fresh start.
export async function desktopTitle(folder) {
    const picture = join(folder, 'title.png');
    await desktopReport(['--frames', '30', '--size', FRAME_SIZE, '--screenshot', picture], join(folder, 'title-data'));
    return picture;
}

// Waits until the page's canvas shows what `picture` shows inside `region`. Polls, since a canvas
// sends no event when it changes; the poll count is bounded by the safety timeout only.
export async function waitUntilShown(page, picture, region) {
    const deadline = Date.now() + SAFETY_TIMEOUT_MS;
    for (;;) {
        // Until the game sizes it, the canvas is the browser's default one.
        const comparison = await tryCompareCanvas(page, picture, { region, offBy: SAME_FRAME.offBy });
        if (!comparison.error && withinBounds(comparison, SAME_FRAME)) return;
        if (Date.now() > deadline) {
            const seen = comparison.error ?? describe(comparison);
            throw new Error(`the page never showed what ${picture} shows (${seen})`);
        }
        await sleep(100);
    }
}

// A real mouse click on the title screen's START, once the page shows it.
export async function clickStart(page, titlePicture) {
    await waitUntilShown(page, titlePicture, START_BUTTON);
    const point = await startButtonPoint(page);
    await page.mouse.click(point.x, point.y);
}

// The browser build served from KORVALO_WEB_DIR and a fresh browser; close() ends both.
export async function openGame() {
    const directory = process.env.KORVALO_WEB_DIR;
    if (!directory) throw new Error('KORVALO_WEB_DIR names no browser build (the build sets it)');
    const server = await startServer(directory);
    try {
        const { browser, close } = await launchBrowser();
        return {
            server,
            browser,
            close: async () => {
                await close();
                await server.close();
            },
        };
    } catch (error) {
        await server.close();
        throw error;
    }
}
