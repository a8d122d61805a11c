// Progress made in the browser is in its storage after a reload: the finished tutorial sends START to
// the equipment screen, which shows the crystals bought in the first session.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { finishedReport, goTo, openPage } from './browser.mjs';
import { desktopReport, scratchFolder } from './desktop.mjs';
import { FRAME, FRAME_SIZE, START_TAP, assertSameFrame, clickStart, desktopTitle, gameUrl, openGame } from './game.mjs';

// Long enough for the autoplay to finish the tutorial and buy crystals in the sandbox store.
const FIRST_SESSION = { autoplay: true, seed: 7, frames: 1800 };
const SECOND_SESSION_FRAMES = 600;
// The equipment screen's crystal counter, in pixels from the top left.
const CRYSTALS = { x: 816, y: 8, width: 170, height: 52 };

async function desktopSecondSession(folder) {
    const data = join(folder, 'data');
    await desktopReport(['--autoplay', '--seed', `${FIRST_SESSION.seed}`, '--frames', `${FIRST_SESSION.frames}`,
                         '--size', FRAME_SIZE], data);
    const script = join(folder, 'tap-start.txt');
    writeFileSync(script, `10 tap ${START_TAP.x} ${START_TAP.y}\n`);
    const picture = join(folder, 'second.png');
    const report = await desktopReport(['--frames', `${SECOND_SESSION_FRAMES}`, '--size', FRAME_SIZE, '--script', script,
                                        '--screenshot', picture], data);
    return { report, picture };
}

test('a reload keeps the progress of the session before it', async (t) => {
    const scratch = scratchFolder();
    t.after(scratch.remove);
    const game = await openGame();
    t.after(game.close);
    const [title, desktop] = await Promise.all([desktopTitle(scratch.folder), desktopSecondSession(scratch.folder)]);

    const { page, log } = await openPage(game.browser, gameUrl(game.server, { ...FIRST_SESSION, report: true }), FRAME);
    await finishedReport(page);
    await goTo(page, gameUrl(game.server, { seed: 1, frames: SECOND_SESSION_FRAMES, report: true }));
    await clickStart(page, title);
    const report = await finishedReport(page);

    assert.equal(desktop.report.scene, 'equipment', 'the desktop kept no progress to compare with');
    assert.equal(report.scene, 'equipment', `the page said:\n${log.join('\n')}`);
    await assertSameFrame(t, page, desktop.picture, 'the crystal counter', CRYSTALS);
});
