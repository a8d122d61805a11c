// A second tab of the game finds the first one's storage taken: it says so, and plays in memory,
// leaving the storage as the first tab had it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { finishedReport, logLine, openPage } from './browser.mjs';
import { scratchFolder } from './desktop.mjs';
import { FRAME, START_BUTTON, clickStart, desktopTitle, gameUrl, openGame, waitUntilShown } from './game.mjs';

// What the desktop game says of a data directory, or saved preferences, that another game holds.
const IN_USE = 'in use by another running game';

test('a second tab plays in memory and says so', async (t) => {
    const scratch = scratchFolder();
    t.after(scratch.remove);
    const game = await openGame();
    t.after(game.close);
    const title = await desktopTitle(scratch.folder);
    // The first tab is a player's: the game on the wall clock, no fixed run.
    const first = await openPage(game.browser, gameUrl(game.server, {}), FRAME);
    await waitUntilShown(first.page, title, START_BUTTON);

    const run = { autoplay: true, seed: 7, frames: 600, report: true };
    const second = await openPage(game.browser, gameUrl(game.server, run), FRAME);
    const line = await logLine(second.page, second.log, IN_USE);
    const report = await finishedReport(second.page);
    assert.equal(report.frames, run.frames, `the second tab did not play its run: ${JSON.stringify(report)}`);
    assert.ok(!first.log.some((text) => text.includes(IN_USE)), `the first tab lost its storage: ${line}`);

    // The second tab's run finished the tutorial only in memory: a new player still starts a run.
    await second.page.close();
    await first.page.close();
    const later = await openPage(game.browser, gameUrl(game.server, { seed: 1, frames: 600, report: true }), FRAME);
    await clickStart(later.page, title);
    assert.equal((await finishedReport(later.page)).scene, 'run', `the page said:\n${later.log.join('\n')}`);
});
