// Plays the browser build of the game (build/web) in headless Chromium and checks what the page
// shows: the start card, the game's picture as keys are pressed, and the page's notes when the
// browser lacks what the game needs. Run by scripts/web-test.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  CHANGED_SHARE, VIEWPORT, assertNoProblems, difference, frames, hold, launchBrowser, note, openPage,
  picture, press, start, startServer,
} from './page.mjs';

// A guard against a page that hangs, not a measure of speed: SwiftShader is slow.
const HANG = { timeout: 120_000 };

describe('the game in the browser', () => {
  let server;
  let url;
  let chromium;

  before(async () => {
    server = startServer();
    url = await server.address;
    chromium = await launchBrowser();
  });

  after(async () => {
    await chromium?.close();
    server?.stop();
  });

  test('starts on a click and answers the keys', HANG, async () => {
    const page = await openPage(chromium.browser, url);
    const first = await start(page);
    assert.equal(await note(page), null, 'the page note is hidden');

    const moving = await hold(page, 'KeyW', 20);
    assert.ok(difference(first, moving) > CHANGED_SHARE, 'holding W changes the view');

    const beforeMenu = await picture(page);
    await press(page, 'KeyP');
    assert.ok(difference(beforeMenu, await picture(page)) > CHANGED_SHARE, 'P opens the menu over the game');
    assertNoProblems(page);
  });

  // Each of the ways a browser may not give the page IndexedDB; the game plays all the same.
  const withoutIndexedDB = [
    ['has no IndexedDB', () => Object.defineProperty(window, 'indexedDB', { get: () => undefined })],
    ['refuses to open it', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission', 'SecurityError'); };
    }],
  ];
  for (const [refusal, beforeLoad] of withoutIndexedDB) {
    test(`plays without keeping saves when the browser ${refusal}`, HANG, async () => {
      const page = await openPage(chromium.browser, url, { beforeLoad });
      await start(page);
      assert.match(await note(page) ?? '', /does not keep .*saves/);
      const warnings = page.console.filter(({ text }) => text.includes('saves are not kept'));
      assert.deepEqual(warnings.map(({ type }) => type), ['warn'], 'one warning says the saves are not kept');
      assertNoProblems(page);
    });
  }

  test('says the game cannot start in a browser without WebGL2', HANG, async () => {
    const noWebGL2 = await launchBrowser(['--disable-webgl2']);
    try {
      const page = await openPage(noWebGL2.browser, url);
      await page.waitForFunction(() => !document.getElementById('page-note').hidden);
      assert.match(await note(page), /no WebGL2.*cannot start/);
      assert.equal(await page.$eval('#start-card', (card) => card.hidden), true, 'the start card is gone');
      const errors = page.console.filter(({ type }) => type === 'error');
      assert.equal(errors.length, 1, `one console error: ${JSON.stringify(errors)}`);
      assert.match(errors[0].text, /WebGL2/);

      await page.mouse.click(VIEWPORT.width / 2, VIEWPORT.height / 2);
      await page.keyboard.press('KeyW');
      await frames(page, 10);
      assert.deepEqual(page.console, errors, 'a click and a key start nothing');
      assertNoProblems(page);
    } finally {
      await noWebGL2.close();
    }
  });
});
