// An autoplayed run in the browser is the desktop's run: the same figures, and the same last frame
// but for what another rasterizer draws differently.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { finishedReport, openPage } from './browser.mjs';
import { desktopReport, scratchFolder } from './desktop.mjs';
import { FRAME, FRAME_SIZE, assertSameFrame, gameUrl, openGame } from './game.mjs';

const RUN = { seed: 7, frames: 3600 };
const FIGURES = ['scene', 'frames', 'distance', 'kills', 'coins', 'crystals', 'revives'];

const pick = (report) => Object.fromEntries(FIGURES.map((name) => [name, report[name]]));

test('an autoplayed run in the browser ends as the desktop run of the same seed', async (t) => {
    const scratch = scratchFolder();
    t.after(scratch.remove);
    const game = await openGame();
    t.after(game.close);
    const desktopPicture = join(scratch.folder, 'desktop.png');
    const desktop = desktopReport(
        ['--autoplay', '--seed', `${RUN.seed}`, '--frames', `${RUN.frames}`, '--size', FRAME_SIZE,
         '--screenshot', desktopPicture],
        join(scratch.folder, 'data'),
    );
    const { page, log } = await openPage(game.browser, gameUrl(game.server, { autoplay: true, ...RUN, report: true }), FRAME);
    const [browserReport, desktopRun] = await Promise.all([finishedReport(page), desktop]);

    assert.deepEqual(pick(browserReport), pick(desktopRun), `the page said:\n${log.join('\n')}`);
    await assertSameFrame(t, page, desktopPicture, 'the last frame');
});
