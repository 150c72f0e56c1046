// Plays the browser build of the game (build/web) in headless Chromium and checks what the page
// shows: the start card, the game's picture as keys are pressed, and the page's notes when the
// browser lacks what the game needs. Run by scripts/web-test.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  CHANGED_SHARE, VIEWPORT, assertNoProblems, difference, frames, hold, launchBrowser, meanColour, note, openPage,
  picture, press, region, start, startServer, waitUntilKept,
} from './page.mjs';

// Where the game draws at 640 x 480: the health bar at the top left, the water above the sand, the
// menu's panel in the middle.
const HEALTH_BAR = { x: 40, y: 34, width: 140, height: 16 };
const WATER = { x: 0, y: 0, width: 640, height: 200 };
const MENU_PANEL = { x: 80, y: 120, width: 480, height: 230 };
// From the pause menu to the Language choice on the Options page, and one language on: Deutsch.
const TO_GERMAN = ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight'];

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

  // One page plays it all, as a player would: the picture, the keys, the menu, a standard-layout
  // gamepad (the page's Gamepad API hands the test's over), and the end.
  test('plays from a click: the tank, the keys, the menu, the gamepad, and Escape', HANG, async () => {
    const page = await openPage(chromium.browser, url, {
      beforeLoad: () => {
        window.testPad = {
          id: 'Test pad (STANDARD GAMEPAD)', index: 0, mapping: 'standard', connected: true, timestamp: 0,
          axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
        };
        navigator.getGamepads = () => [window.testPad];
      },
    });
    const first = await start(page);
    assert.equal(await note(page), null, 'the page note is hidden');
    const [healthRed, healthGreen, healthBlue] = meanColour(region(first, HEALTH_BAR));
    assert.ok(healthGreen > healthRed + 60 && healthGreen > healthBlue + 60, 'the full health bar is green');
    const [waterRed, , waterBlue] = meanColour(region(first, WATER));
    assert.ok(waterBlue > waterRed + 30, 'the tank\'s water is blue');

    // The tank moves by itself (the plants, the bubbles): a change must stand well above that.
    const still = await picture(page);
    await frames(page, 20);
    const idle = await picture(page);
    const byItself = difference(still, idle);
    const moving = await hold(page, 'KeyW', 20);
    assert.ok(difference(idle, moving) > Math.max(3 * byItself, 0.1),
      `holding W moves the view (${difference(idle, moving)} of the pixels, ${byItself} by itself)`);

    // F11 takes the canvas full screen and locks the pointer for turning, and F11 gives both back.
    await press(page, 'F11');
    assert.deepEqual(await page.evaluate(() => [document.fullscreenElement?.id, document.pointerLockElement?.id]),
      ['canvas', 'canvas'], 'full screen with the pointer locked');
    await press(page, 'F11');
    await frames(page, 5);
    assert.deepEqual(await page.evaluate(() => [document.fullscreenElement ?? null, document.pointerLockElement ?? null]),
      [null, null], 'back in the page with the pointer free');

    const playing = await picture(page);
    await press(page, 'KeyP');
    const fromKey = await picture(page);
    assert.ok(difference(region(playing, MENU_PANEL), region(fromKey, MENU_PANEL)) > Math.max(3 * byItself, 0.1),
      'P opens the menu over the game');
    await press(page, 'KeyP');
    const setStart = (pressed) => page.evaluate((down) => {
      window.testPad.buttons[9] = { pressed: down, value: down ? 1 : 0 };
    }, pressed);
    await setStart(true);
    await frames(page, 3);
    await setStart(false);
    await frames(page, 3);
    const fromPad = region(await picture(page), MENU_PANEL);
    assert.ok(difference(region(playing, MENU_PANEL), fromPad) > Math.max(3 * byItself, 0.1),
      'Start on the pad opens the menu');
    assert.ok(difference(region(fromKey, MENU_PANEL), fromPad) < CHANGED_SHARE, 'the same menu as P opens');

    // Escape in the menu quits; the page then offers another game, which loads it afresh.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('start-card').hidden);
    assert.equal(await page.$eval('#start-card .card-title', (title) => title.textContent), 'Play again');
    await Promise.all([page.waitForNavigation(), page.click('#start-card')]);
    assert.equal(await page.$eval('#start-card .card-title', (title) => title.textContent), 'Click to play');
    await start(page);
    assertNoProblems(page);
  });

  test('keeps a setting changed in the menu across a reload', HANG, async () => {
    const page = await openPage(chromium.browser, url);
    await start(page);
    await press(page, 'KeyP');
    const english = region(await picture(page), MENU_PANEL);
    await frames(page, 10);
    // The game behind the menu stands still while paused: the panel is the same picture until its words change.
    assert.ok(difference(english, region(await picture(page), MENU_PANEL)) < CHANGED_SHARE, 'the paused menu holds still');
    for (const key of TO_GERMAN) await press(page, key);
    await waitUntilKept(page, 'settings.ini', (text) => /^language *= *de$/m.test(text));

    await page.reload();
    await start(page);
    await press(page, 'KeyP');
    const german = region(await picture(page), MENU_PANEL);
    assert.ok(difference(english, german) > CHANGED_SHARE, 'the pause menu speaks German after the reload');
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
