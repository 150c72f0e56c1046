// The browser build's frame time at each quality, in headless Chromium (WebGL2 on SwiftShader) at
// the desktop benchmark's 800 x 800, for bench/run to set beside the desktop's. Prints one line per
// quality: "browser <quality>\t<median ms>\t<lower quartile>\t<upper quartile>\t<frames>".
// Usage: node bench/web-frames.mjs [frames per quality (60)]; needs build/web and the lane's
// puppeteer-core in build/web-test (scripts/web, scripts/web-test).
import {
  SAVES, frames, launchBrowser, openPage, start, startServer, waitUntilKept,
} from '../tests/web/page.mjs';

const counted = Number(process.argv[2] ?? 60);
const warmUp = 30;  // frames first: the shaders' first use and the bloom's targets

// The game's own settings in the page's storage, at `quality` and with the frame rate line off,
// kept before the page is loaded again: a chosen quality is one the game keeps.
async function chooseQuality(page, quality) {
  const settings = `${SAVES}/settings.ini`;
  await page.evaluate((file, chosen) => {
    const text = FS.readFile(file, { encoding: 'utf8' }).replace(/^frame_rate = true$/m, 'frame_rate = false');
    FS.writeFile(file, `${text}\n[graphics]\nquality = ${chosen}\n`);
    Module.keepSaves();
  }, settings, quality);
  await waitUntilKept(page, 'settings.ini', (text) => text.includes(`quality = ${quality}`));
}

// The time between the frames the page shows, as the page's own clock measures it, ms.
function frameTimes(page, count) {
  return page.evaluate((left) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const step = (now) => {
      times.push(now - last);
      last = now;
      if (times.length < left) requestAnimationFrame(step); else resolve(times);
    };
    requestAnimationFrame(step);
  }), count);
}

function quartiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  return [at(0.5), at(0.25), at(0.75)];
}

const server = startServer();
const url = await server.address;
const chromium = await launchBrowser([], { width: 800, height: 800 });
try {
  for (const quality of ['full', 'balanced', 'fast']) {
    const page = await openPage(chromium.browser, url);
    await start(page);
    await chooseQuality(page, quality);
    await page.reload();
    await start(page);
    await frames(page, warmUp);
    const times = await frameTimes(page, counted);
    console.log(['browser ' + quality, ...quartiles(times).map((ms) => ms.toFixed(2)), times.length].join('\t'));
    if (page.problems.length > 0) throw new Error(page.problems.join('; '));
    await page.close();
  }
} finally {
  await chromium.close();
  server.stop();
}
