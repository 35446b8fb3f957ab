// What a new visitor meets, measured in headless Chromium with its own network emulation
// (10 Mbit/s, 40 ms latency, as a tablet on a home connection): the bytes that come over
// the wire before the first drawn frame, the time to that frame, the bytes of a second
// visit, whether a visit with no network plays, the frame pace with each renderer, how
// far the game's clock runs while the page is hidden, and the main thread's time a frame.
// Prints a table; not a test (nothing here fails a build).
//
// Usage: node proj.web/tests/measure.js [--root build/web]   (NODE_PATH as for the browser test)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { startServer } = require("../serve.js");

const { option, root, chromium } = require("./options.js");
const kNetwork = { offline: false, latency: 40, downloadThroughput: (10e6 / 8), uploadThroughput: (10e6 / 8) };

async function visit(page, url, cdp) {
  const bytes = [];
  const onDone = (e) => bytes.push({ id: e.requestId, size: e.encodedDataLength, at: e.timestamp });
  cdp.on("Network.loadingFinished", onDone);
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.Module && Module.babyStarted && Module._baby_web_frames() >= 1,
                             { timeout: 120000, polling: 10 });
  const firstFrame = await page.evaluate(() => performance.now());
  const wall = Date.now() - t0;
  const firstFrameBytes = bytes.reduce((sum, b) => sum + b.size, 0);
  await page.waitForFunction(() => Module.babyPackages && Module.babyPackages.later, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 500));
  const allBytes = bytes.reduce((sum, b) => sum + b.size, 0);
  cdp.off("Network.loadingFinished", onDone);
  return { firstFrame, wall, firstFrameBytes, allBytes };
}

async function rate(page, seconds) {
  const before = await page.evaluate(() => [Module._baby_web_frames(), Module._baby_web_time()]);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await page.evaluate(() => [Module._baby_web_frames(), Module._baby_web_time()]);
  return { fps: (after[0] - before[0]) / seconds, clock: after[1] - before[1] };
}

/// Main-thread milliseconds a frame over `seconds`, from the browser's own task timing.
async function mainThreadPerFrame(page, cdp, seconds) {
  const before = await cdp.send("Performance.getMetrics");
  const frames0 = await page.evaluate(() => Module._baby_web_frames());
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await cdp.send("Performance.getMetrics");
  const frames1 = await page.evaluate(() => Module._baby_web_frames());
  const metric = (m, name) => m.metrics.find((x) => x.name === name).value;
  const busy = (metric(after, "TaskDuration") - metric(before, "TaskDuration")) * 1000;
  return busy / Math.max(1, frames1 - frames0);
}

async function main() {
  const served = await startServer({ root, quiet: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "baby-web-measure-"));
  const flags = [`--user-data-dir=${profile}`, "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--no-first-run", "--lang=en-US"];
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags, userDataDir: profile });
  const base = `http://127.0.0.1:${served.port}/`;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 600, height: 900 });
    page.on("console", (message) => { if (process.env.BABY_MEASURE_VERBOSE) console.log(`page: ${message.text()}`); });
    page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
    const cdp = await page.target().createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
    await cdp.send("Network.emulateNetworkConditions", kNetwork);
    await cdp.send("Performance.enable");

    const first = await visit(page, base, cdp);
    await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const second = await visit(page, base, cdp);
    await cdp.send("Network.emulateNetworkConditions", { ...kNetwork, offline: true });
    let offline = "fails";
    try {
      await visit(page, base, cdp);
      offline = `plays (progress store: ${await page.evaluate(() => FS.readFile(Module.babyStore.file, { encoding: "utf8" }))})`;
    } catch (e) {
      offline = `fails (${e.message})`;
    }
    await cdp.send("Network.emulateNetworkConditions", kNetwork);

    await page.goto(base, { waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.babyStarted && Module._baby_web_frames() > 60, { timeout: 60000 });
    const gl = await rate(page, 4);
    const glBusy = await mainThreadPerFrame(page, cdp, 4);
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await rate(page, 4);
    await page.bringToFront();
    await other.close();

    await page.goto(`${base}?renderer=software`, { waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.babyStarted && Module._baby_web_frames() > 60, { timeout: 60000 });
    const sw = await rate(page, 4);
    const swBusy = await mainThreadPerFrame(page, cdp, 4);

    const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
    console.log("| Measured (served from 127.0.0.1) | Now |");
    console.log("|---|---|");
    console.log(`| bytes before the first frame (on the wire) | ${kb(first.firstFrameBytes)}; the rest ${kb(first.allBytes - first.firstFrameBytes)} after it |`);
    console.log(`| first drawn frame at 10 Mbit/s, 40 ms | ${(first.firstFrame / 1000).toFixed(2)} s after navigation (${(first.wall / 1000).toFixed(2)} s wall) |`);
    console.log(`| a second visit | ${kb(second.allBytes)} over the wire, first frame at ${(second.firstFrame / 1000).toFixed(2)} s |`);
    console.log(`| a visit with no network | ${offline} |`);
    console.log(`| WebGL frame pacing | ${gl.fps.toFixed(1)} frames a second; hidden 4 s: ${hidden.fps.toFixed(1)} frames a second, clock +${hidden.clock.toFixed(2)} s |`);
    console.log(`| main thread a frame | WebGL ${glBusy.toFixed(1)} ms; software ${swBusy.toFixed(1)} ms at ${sw.fps.toFixed(1)} fps (main screen) |`);
  } finally {
    await browser.close();
    served.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
