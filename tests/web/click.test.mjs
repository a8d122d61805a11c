// A real mouse click on the title screen's START reaches the game: a new player goes into a run.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { finishedReport, openPage } from './browser.mjs';
import { scratchFolder } from './desktop.mjs';
import { FRAME, clickStart, desktopTitle, gameUrl, openGame } from './game.mjs';

test('a mouse click on START starts the first run', async (t) => {
    const scratch = scratchFolder();
    t.after(scratch.remove);
    const game = await openGame();
    t.after(game.close);
    const title = await desktopTitle(scratch.folder);
    const { page, log } = await openPage(game.browser, gameUrl(game.server, { seed: 1, frames: 600, report: true }), FRAME);
    await clickStart(page, title);
    const report = await finishedReport(page);
    assert.equal(report.scene, 'run', `the page said:\n${log.join('\n')}`);
});
