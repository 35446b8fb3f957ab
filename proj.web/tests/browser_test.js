// Plays the web page in headless Chromium, by touches, the way a child would: the splash,
// the main screen, the level screen, the dress-up played to its end and left through the
// panel; then a reload, and the progress must still be there. A picture of every step goes
// to the screenshot folder. The console must show no error; the usage hit must reach the
// loopback server, and a hit that cannot be delivered must only be logged.
//
// Then the whole game: the playthrough bot's touches, recorded by the desktop runner
// (--headless --autoplay --seed N --record FILE), sent to a fresh page as the browser's own
// mouse events on the frames the bot made them, with the page stepping 1/60 s a frame and
// seeded alike (?seed=N&step=fixed): every activity played to its end, the sleep included,
// a picture at each end, the page's scenes on the runner's frames, and the progress stored.
//
// Usage: node proj.web/tests/browser_test.js [--root build/web] [--shots DIR]
//            [--bot-script FILE --bot-log FILE --bot-seed N --activities build/debug/activities.tsv]
// Environment: BABY_CHROMIUM (default /usr/bin/chromium); NODE_PATH must lead to
// puppeteer-core (scripts/test-web.sh sets it up).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { startServer } = require("../serve.js");

const { option, root, chromium } = require("./options.js");
const shots = path.resolve(option("--shots", path.join(root, "..", "web-shots")));
const botScript = option("--bot-script", "");
const botLog = option("--bot-log", "");
const botSeed = option("--bot-seed", "7");
// The scenes an activity's end leaves (the feeding's first two hand over to the next): every
// scene of the activity table, which the build prints (build/<preset>/activities.tsv).
const activitiesTable = option("--activities", "");
const kActivities = activitiesTable
  ? fs.readFileSync(activitiesTable, "utf8").split("\n").slice(1).map((row) => row.split("\t")[5]).filter(Boolean)
  : [];

// Game seconds the screens need before they take touches.
const kMainScreenWakes = 3.6;
const kLevelScreenWakes = 4.0;
const kDressUpWakes = 3.2;
const kStripSlideIn = 1.2;
const kPanelWakes = 1.2;
// Real seconds any one wait may take: the machine may be slow and busy.
const kPatience = 120;

const dressUp = [
  { name: "diaper", button: null, tool: "Diper_Tool_Phase1_00.png", worn: "diper _phase1_00.png" },
  { name: "top", button: "Top_Phase1.png", tool: "Top_Tool_Phase1_00.png", worn: "Top_phase1_00.png" },
  { name: "pants", button: "Pants_Phase1.png", tool: "Pant_Tool_Phase1_00.png", worn: "pants _phase1_00.png" },
  { name: "socks", button: "Socke_Phase1.png", tool: "Shocks_Tool_Phase1_00.png", worn: "Shocks _phase1_00.png" },
  { name: "shoes", button: "Shoe_Phase1.png", tool: "Shoes_Tool_Phase1_00.png", worn: "Shoes _phase1_00.png" },
];

let passed = 0;
let failed = 0;
const startedAt = Date.now();
const elapsed = () => `${((Date.now() - startedAt) / 1000).toFixed(1)} s`;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what} [${elapsed()}]`);
  } else {
    failed++;
    console.log(`FAILED: ${what} [${elapsed()}]`);
  }
  return ok;
}

class Stuck extends Error {}

/// The page and what it said, with the game's looks and a finger on the canvas.
class Player {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.shot = 0;
    this.use(page);
  }

  /// Plays on in `page` from now on (a new tab after the last one was closed).
  use(page) {
    this.page = page;
    page.on("console", (message) => {
      const text = message.text();
      this.lines.push(text);
      if (message.type() === "error") this.errors.push(text);
    });
    page.on("pageerror", (error) => this.errors.push(`page error: ${error.message}`));
  }

  async open(url) {
    this.lines.length = 0;
    await this.page.goto(url, { waitUntil: "load" });
    await this.until(() => this.page.evaluate(() => !!(window.Module && Module.babyStarted)), "the game starts");
  }

  async until(condition, what, seconds = kPatience) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await condition()) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Stuck(`waited ${seconds} s for: ${what}`);
  }

  gameTime() {
    return this.page.evaluate(() => Module._baby_web_time());
  }

  /// Lets the game play `seconds` of its own time.
  async advance(seconds) {
    const start = await this.gameTime();
    await this.until(async () => (await this.gameTime()) >= start + seconds, `${seconds} s of play`);
  }

  /// One animation frame of the page (and so one game frame).
  frame() {
    return this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }

  layer() {
    return this.page.evaluate(() => UTF8ToString(Module._baby_web_layer()));
  }

  async waitForLayer(name) {
    await this.until(async () => (await this.layer()) === name, `the ${name} scene`);
  }

  /// Where a sprite showing `image` is: { x, y, shown } in design units, or null.
  find(image) {
    return this.page.evaluate((name) => {
      const buffer = Module._baby_web_name_buffer();
      stringToUTF8(name, buffer, 256);
      const answer = UTF8ToString(Module._baby_web_find());
      if (!answer) return null;
      const [x, y, shown] = answer.split(" ").map(Number);
      return { x, y, shown: shown === 1 };
    }, image);
  }

  async findShown(image) {
    const at = await this.find(image);
    if (!at || !at.shown) throw new Stuck(`${image} is not on the screen`);
    return at;
  }

  /// Design units (y up) to page pixels, through the canvas as the page lays it out.
  toPage(point) {
    return this.page.evaluate(({ x, y }) => {
      const box = Module.canvas.getBoundingClientRect();
      const { width, height } = Module.babyDesign;
      return { x: box.left + (x / width) * box.width, y: box.top + ((height - y) / height) * box.height };
    }, point);
  }

  async tap(point) {
    const at = await this.toPage(point);
    await this.page.mouse.move(at.x, at.y);
    await this.page.mouse.down();
    await this.frame();
    await this.frame();
    await this.page.mouse.up();
    await this.frame();
  }

  async touch(point) {
    const at = await this.toPage(point);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.frame();
  }

  /// Down at `from`, a move every frame for about `frames` frames, up at `to`.
  async drag(from, to, frames = 30) {
    const start = await this.toPage(from);
    const end = await this.toPage(to);
    await this.page.mouse.move(start.x, start.y);
    await this.page.mouse.down();
    await this.frame();
    for (let i = 1; i <= frames; i++) {
      const t = i / frames;
      await this.page.mouse.move(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
      await this.frame();
    }
    await this.page.mouse.up();
    await this.frame();
  }

  async picture(name) {
    const file = path.join(shots, `${String(++this.shot).padStart(2, "0")}_${name}.png`);
    await this.page.screenshot({ path: file });
    console.log(`picture: ${file} [${elapsed()}, game ${(await this.gameTime()).toFixed(1)} s]`);
    return file;
  }

  /// The store file as the page's file system holds it, parsed (null when there is none).
  store() {
    return this.page.evaluate(() => {
      try {
        return JSON.parse(FS.readFile(Module.babyStore.file, { encoding: "utf8" }));
      } catch (e) {
        return null;
      }
    });
  }

  /// Waits until every copy of the store to IndexedDB asked for so far has finished.
  async storeSaved(sinceSaves) {
    await this.until(
      () => this.page.evaluate((since) => Module.babyStore.saves > since && !Module.babyStore.syncing && !Module.babyStore.again, sinceSaves),
      "the settings saved to IndexedDB");
  }

  saves() {
    return this.page.evaluate(() => Module.babyStore.saves);
  }

  frames() {
    return this.page.evaluate(() => Module._baby_web_frames());
  }

  /// Game frames and game seconds over `seconds` of real time.
  async rate(seconds) {
    const before = await this.page.evaluate(() => [Module._baby_web_frames(), Module._baby_web_time()]);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await this.page.evaluate(() => [Module._baby_web_frames(), Module._baby_web_time()]);
    return { frames: after[0] - before[0], time: after[1] - before[1] };
  }

  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  }
}

async function toLevelScreen(player, { byTouch }) {
  await player.waitForLayer("Main_Screen");
  await player.advance(kMainScreenWakes);
  await player.picture("main_screen");
  const play = await player.findShown("home_play.png");
  if (byTouch) await player.touch(play);
  else await player.tap(play);
  await player.waitForLayer("Level_screen");
  await player.advance(kLevelScreenWakes);
  await player.picture("level_screen");
}

async function playDressUp(player, { closeWhenStored }) {
  await player.tap(await player.findShown("1_lvl.png"));
  await player.until(async () => !["Level_screen", ""].includes(await player.layer()), "the dress-up to start");
  const scene = await player.layer();
  check(scene === "Phase_1_DRESSUP", `tile 1 opens the dress-up (${scene})`);
  await player.advance(kDressUpWakes);
  await player.picture("dress_up");

  for (const item of dressUp) {
    if (item.button) {
      await player.tap(await player.findShown(item.button));
      await player.advance(kStripSlideIn);
    }
    let worn = false;
    for (let attempt = 1; attempt <= 2 && !worn; attempt++) {
      const from = await player.find(item.tool);
      const body = await player.findShown("body.png");
      if (!from) throw new Stuck(`no ${item.tool} in the strip`);
      await player.drag(from, body);
      await player.advance(0.5);
      const on = await player.find(item.worn);
      worn = !!(on && on.shown);
    }
    check(worn, `the ${item.name} goes on the baby by a drag`);
  }
  if (closeWhenStored) {
    // Frame by frame until the progress is in the store, then at once.
    await player.until(async () => ((await player.store()) || {}).Completlevel === 1, "the dress-up's progress stored", 10);
    check(true, "finishing the dress-up stores progress 1");
    return;
  }
  await player.advance(1.0);
  await player.picture("dress_up_finished");
}

/// The runner's scene changes ("runner: scene NAME at frame N") and the bot's touches.
function readBotRun() {
  const scenes = [];
  for (const line of fs.readFileSync(botLog, "utf8").split("\n")) {
    const m = /^runner: scene (\S+) at frame (\d+)$/.exec(line);
    if (m) scenes.push({ name: m[1], frame: Number(m[2]) });
  }
  const events = [];
  for (const line of fs.readFileSync(botScript, "utf8").split("\n")) {
    const words = line.trim().split(/\s+/);
    if (!words[0] || words[0].startsWith("#")) continue;
    events.push({ frame: Number(words[0]), kind: words[1], x: Number(words[2]), y: Number(words[3]) });
  }
  return { scenes, events };
}

async function playWholeGame(browser, port, shotsSoFar) {
  const run = readBotRun();
  if (!check(run.scenes.length > 2 && run.events.length > 0 && run.events.every((e) => e.kind !== "back" && Number.isFinite(e.x)),
             `the bot's run is there (${run.scenes.length} scenes, ${run.events.length} touches)`)) return;
  if (!check(kActivities.length > 0, `the activity table names the activities (--activities ${activitiesTable || "not given"})`)) return;
  // A fresh profile of its own: no progress, no offline worker.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // One CSS pixel a design unit: the bot's points land where it aimed them.
  await page.setViewport({ width: 768, height: 1024 });
  const player = new Player(page);
  player.shot = shotsSoFar;  // its pictures follow the others in the folder
  await page.evaluateOnNewDocument((events) => { window.babyBotEvents = events; }, run.events);
  // The bot's touches as the browser's own mouse events on the canvas, each on its frame.
  await page.evaluateOnNewDocument(() => {
    window.addEventListener("DOMContentLoaded", () => {
      let next = 0;
      Module.babyHoldAt = -1;
      Module.babyBeforeFrame = (frame) => {
        const events = window.babyBotEvents;
        while (next < events.length && events[next].frame <= frame) {
          const e = events[next++];
          const box = Module.canvas.getBoundingClientRect();
          const { width, height } = Module.babyDesign;
          const at = { clientX: box.left + (e.x / width) * box.width, clientY: box.top + ((height - e.y) / height) * box.height };
          const send = (type, buttons) => Module.canvas.dispatchEvent(new MouseEvent(type, {
            ...at, button: 0, buttons, bubbles: true, cancelable: true, view: window }));
          // A mouse is where it presses and lifts: SDL takes a button's point from the last motion.
          const pressed = e.kind !== "down";
          if (e.kind !== "move" && (at.clientX !== window.babyMouseX || at.clientY !== window.babyMouseY))
            send("mousemove", pressed ? 1 : 0);
          window.babyMouseX = at.clientX;
          window.babyMouseY = at.clientY;
          send({ down: "mousedown", move: "mousemove", up: "mouseup" }[e.kind], e.kind === "up" ? 0 : 1);
        }
      };
    });
  });
  // A picture just before each activity is left: its end.
  const ends = [];
  for (let i = 1; i < run.scenes.length; i++)
    if (kActivities.includes(run.scenes[i - 1].name)) ends.push({ name: run.scenes[i - 1].name, frame: run.scenes[i].frame - 1 });
  await page.evaluateOnNewDocument((first) => { window.addEventListener("DOMContentLoaded", () => { Module.babyHoldAt = first; }); },
                                   ends.length ? ends[0].frame : -1);
  await player.open(`http://127.0.0.1:${port}/?renderer=software&lang=en&seed=${botSeed}&step=fixed`);
  for (let i = 0; i < ends.length; i++) {
    const end = ends[i];
    await player.until(async () => (await player.frames()) === end.frame, `frame ${end.frame}, the end of ${end.name}`, 600);
    const layer = await player.layer();
    await player.picture(`end_of_${end.name}`);
    check(layer === end.name, `the bot's touches play ${end.name} to its end in the page (${layer} at frame ${end.frame})`);
    await page.evaluate((next) => { Module.babyHoldAt = next; }, i + 1 < ends.length ? ends[i + 1].frame : -1);
  }
  const last = run.scenes[run.scenes.length - 1];
  await player.until(async () => (await player.frames()) > last.frame + 30, "the bot's last touches played", 600);
  const pageScenes = [];
  for (const line of player.lines) {
    const m = /^web: scene (\S+) at frame (\d+)$/.exec(line);
    if (m) pageScenes.push(`${m[1]}@${m[2]}`);
  }
  const runnerScenes = run.scenes.map((scene) => `${scene.name}@${scene.frame}`);
  check(JSON.stringify(pageScenes) === JSON.stringify(runnerScenes),
        `the page goes through the runner's scenes on the runner's frames (${pageScenes.join(" ")})`);
  const store = await player.store();
  check(store && store.Completlevel === 5, `the whole game stores progress 5 (${JSON.stringify(store)})`);
  check(!player.lines.includes("web: touches wait for the activities' content") &&
        !player.lines.includes("web: the splash waits for the main screen's content"), "nothing had to wait for content");
  check(!player.lines.some((line) => line.startsWith("image not found")), "every picture of the whole game was there when asked for");
  check(player.errors.length === 0, `no error in the console in the whole game${player.errors.length ? ": " + player.errors.join(" | ") : ""}`);
  await context.close();
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  for (const old of fs.readdirSync(shots)) if (old.endsWith(".png")) fs.unlinkSync(path.join(shots, old));
  const served = await startServer({ root, quiet: true });
  const { server, port, hits } = served;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "baby-web-profile-"));
  const flags = [
    `--user-data-dir=${profile}`,
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--no-default-browser-check", "--disable-default-apps", "--disable-extensions",
    "--metrics-recording-only", "--disable-domain-reliability", "--disable-client-side-phishing-detection",
    "--no-pings", "--disable-breakpad",
    "--lang=en-US",
  ];
  // Chromium refuses to run as root with its sandbox (CI runs as root).
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags,
                                           userDataDir: profile, defaultViewport: null });
  let player;
  try {
    let page = await browser.newPage();
    // A window taller than the design space's shape: the canvas sits between two bars.
    await page.setViewport({ width: 600, height: 900, hasTouch: true });
    player = new Player(page);
    // The play-through draws with SDL's own rasteriser: software WebGL slows to a few frames
    // a second on a busy machine. WebGL itself is looked at on its own at the end.
    const base = `http://127.0.0.1:${port}/?renderer=software`;
    const pageUrl = `${base}&analytics-host=127.0.0.1:${port}`;

    await player.open(pageUrl);
    const box = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    check(box.width === 600 && box.height === 800 && box.top === 50 && box.left === 0,
          `the design space is letter-boxed in the window (${JSON.stringify(box)})`);
    await player.picture("splash");
    check(await player.storeSaved(-1).then(() => true), "the launch's settings are saved to IndexedDB");
    // This headless browser lets sound start unasked; a person's browser holds it until the
    // first touch. Held here as there, the first touch must set it going.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const audioBefore = await player.audioState();

    await toLevelScreen(player, { byTouch: true });
    check(hits.some((hit) => hit.includes("cd=Main_Screen") && hit.includes("sr=768x1024")),
          `the main screen's usage hit reached the named host (${hits.length} hit(s))`);
    check(player.lines.includes("Success. Thank You"), "the hit's answer is logged as a success");
    const audioAfter = await player.audioState();
    check(audioBefore === "suspended" && audioAfter === "running",
          `sound starts on the first touch (before: ${audioBefore}, after: ${audioAfter})`);

    // The tab is closed the instant the dress-up is finished: the progress must be there
    // when the page is opened again.
    await playDressUp(player, { closeWhenStored: true });
    const second = await browser.newPage();
    await second.setViewport({ width: 600, height: 900, hasTouch: true });
    await page.close({ runBeforeUnload: false }).catch(() => {});
    page = second;
    player.use(page);
    check(player.errors.length === 0, `no error in the console${player.errors.length ? ": " + player.errors.join(" | ") : ""}`);

    // The page again, as after closing it: the progress comes back from IndexedDB.
    const errorsBefore = player.errors.length;
    await player.open(base);
    const reloaded = await player.store();
    check(reloaded && reloaded.Completlevel === 1, `in a new tab after closing the last the stored progress is 1 (${JSON.stringify(reloaded)})`);
    await player.picture("splash_after_reload");
    // A landscape window: the design space stands in the middle with bars at the sides,
    // and taps still land where they are aimed.
    await page.setViewport({ width: 900, height: 600, hasTouch: true });
    await player.frame();
    await player.frame();
    const wide = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: Module.canvas.width };
    });
    check(wide.width === 450 && wide.height === 600 && wide.left === 225 && wide.top === 0 && wide.pixels === 450,
          `a wide window letter-boxes the page at the sides (${JSON.stringify(wide)})`);
    const hitsBefore = hits.length;
    await toLevelScreen(player, { byTouch: false });
    check(hits.length === hitsBefore && player.lines.includes("GoogleAnalytics: usage hits are off (no collection host named)"),
          "without a named host no hit leaves the page");
    check((await player.layer()) === "Level_screen", "the reloaded game plays on to the level screen");
    check(player.errors.length === errorsBefore, "no error in the console after the reload");

    await page.setViewport({ width: 600, height: 900, hasTouch: true });

    // A named host that does not answer: the failure is logged, and the game goes on.
    const deadServer = await startServer({ root, quiet: true });
    const deadPort = deadServer.port;
    await new Promise((resolve) => deadServer.server.close(resolve));
    await player.open(`${base}&analytics-host=127.0.0.1:${deadPort}`);
    await player.waitForLayer("Main_Screen");
    await player.until(async () => player.lines.includes("response failed"), "the failed hit's log line");
    const errorLine = player.lines.find((line) => line.startsWith("error buffer: "));
    check(!!errorLine && errorLine.length > "error buffer: ".length, `the failed hit logs why (${errorLine})`);
    await player.advance(kMainScreenWakes);
    await player.picture("main_screen_without_collection_host");
    check(!!(await player.find("home_play.png")), "the main screen goes on after the failed hit");
    // The browser itself reports the refused connection; nothing else may be an error.
    const unexpected = player.errors.filter((line) => !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(line));
    check(unexpected.length === 0, `no error in the console${unexpected.length ? ": " + unexpected.join(" | ") : ""}`);

    // Answers the fetch back-end must not take as they come: a redirect (not followed),
    // and a body longer than the client keeps (cut at its limit, one log line).
    served.answer = (response) => response.writeHead(302, { Location: "http://127.0.0.1:9/collect" }).end();
    await player.open(pageUrl);
    await player.until(async () => player.lines.some((line) => line.startsWith("error buffer: ")), "the redirected hit's log line");
    check(player.lines.includes("error buffer: the answer is a redirect, which is not followed") &&
          !player.lines.includes("Success. Thank You"), "a redirected hit is not followed and counts as failed");
    const kLimit = 1024 * 1024;
    served.answer = (response) => {
      response.writeHead(200, { "Content-Type": "text/plain" });
      response.end("y".repeat(kLimit + 4096));
    };
    await player.open(pageUrl);
    await player.until(async () => player.lines.some((line) => line.startsWith("Http Test, dump data: ")), "the long answer's dump");
    const dump = player.lines.find((line) => line.startsWith("Http Test, dump data: "));
    check(player.lines.some((line) => /^HttpClient: the answer from .* is longer than 1048576 bytes; the rest was dropped$/.test(line)) &&
          dump.length === "Http Test, dump data: ".length + kLimit,
          `a long answer is cut at the body limit (${dump.length - "Http Test, dump data: ".length} bytes kept)`);
    served.answer = null;

    // The page as a person's browser draws it, through WebGL.
    const glErrors = player.errors.length;
    await player.open(`http://127.0.0.1:${port}/`);
    check(player.lines.includes("web: drawing with sdl-opengles2"), "the page draws with WebGL when nothing else is asked");
    await player.waitForLayer("Main_Screen");
    await player.advance(kMainScreenWakes);
    const picture = await player.picture("main_screen_webgl");
    const size = fs.statSync(picture).size;
    // A blank or one-colour canvas packs into a few kilobytes; the main screen does not.
    check(size > 100000, `the main screen is drawn through WebGL (picture of ${Math.round(size / 1024)} KB)`);
    check(player.errors.length === glErrors, "no error in the console with WebGL");

    // Frames come from the browser's animation frames, about 60 a second, whichever draws.
    const glRate = await player.rate(2);
    check(glRate.frames <= 2 * 75, `WebGL frames are paced by the browser (${glRate.frames} frames in 2 s)`);
    // A hidden page plays nothing, and comes back as a phone's app does. Hiding it saves
    // the store; that copy fails here (as a full disk would) and must be tried again.
    const savesBeforeHiding = await player.saves();
    await page.evaluate(() => {
      const real = FS.syncfs;
      let failNext = true;
      FS.syncfs = (populate, done) => {
        if (!populate && failNext) {
          failNext = false;
          setTimeout(() => done(new Error("QuotaExceededError")), 0);
          return;
        }
        real.call(FS, populate, done);
      };
    });
    const other = await browser.newPage();
    await other.bringToFront();
    const hiddenErrors = player.errors.length;
    const hiddenRate = await player.rate(2);
    await page.bringToFront();
    await player.advance(0.5);
    await player.until(() => page.evaluate((since) => Module.babyStore.saves > since, savesBeforeHiding), "the hidden page's save tried again", 20);
    check((await page.evaluate(() => Module.babyStore.failures)) === 1 &&
          player.lines.some((line) => /^store: the settings could not be saved \(.*QuotaExceededError.*\); trying again in 1 s$/.test(line)),
          "hiding the page saves the store, and a copy that fails is tried again");
    check(hiddenRate.frames === 0 && hiddenRate.time === 0, `nothing runs while the page is hidden (${hiddenRate.frames} frames, ${hiddenRate.time.toFixed(2)} s of play in 2 s)`);
    check((await player.layer()) === "Main_Screen", "the game comes back from the background where it was");
    check(player.errors.length === hiddenErrors, "no error going to the background and back");
    await other.close();

    // A mistyped renderer: the page says why and draws with the default.
    await player.open(`http://127.0.0.1:${port}/?renderer=sofware`);
    const notice = await page.evaluate(() => { const n = document.getElementById("notice"); return n.hidden ? "" : n.textContent; });
    check(notice.includes("\"sofware\"") && player.lines.includes("web: drawing with sdl-opengles2"),
          `a mistyped renderer is named on the page and the default draws (${notice})`);
    check(player.errors.length === glErrors, "no error in the console after the mistyped renderer");

    // The offline worker keeps the whole build: a visit with it in charge asks the server
    // for nothing, and one with no network at all plays on, progress kept.
    await player.until(() => page.evaluate(() => !!navigator.serviceWorker.controller), "the offline worker in charge", 60);
    const asked = served.files.length;
    await player.open(base);
    const askedAgain = served.files.slice(asked);
    check(askedAgain.length === 0, `a second visit fetches nothing from the server (${askedAgain.join(", ") || "nothing"})`);
    await page.setOfflineMode(true);
    const offlineErrors = player.errors.length;
    await player.open(base);
    const offlineStore = await player.store();
    check(offlineStore && offlineStore.Completlevel === 1, `offline the page starts with the stored progress (${JSON.stringify(offlineStore)})`);
    await toLevelScreen(player, { byTouch: false });
    await player.tap(await player.findShown("1_lvl.png"));
    await player.waitForLayer("Phase_1_DRESSUP");
    await player.advance(kDressUpWakes);
    await player.picture("dress_up_offline");
    check(!!(await player.find("body.png")), "offline the dress-up opens with its pictures");
    check(player.errors.length === offlineErrors, `no error in the console offline${player.errors.length > offlineErrors ? ": " + player.errors.slice(offlineErrors).join(" | ") : ""}`);
    await page.setOfflineMode(false);

    if (botScript) await playWholeGame(browser, port, player.shot);
    else check(false, "the whole game: no --bot-script given (scripts/test-web.sh records one)");
  } catch (error) {
    if (player) await player.picture("stuck").catch(() => {});
    check(false, error instanceof Stuck ? `stuck: ${error.message}` : `the test broke: ${error.stack}`);
    if (player) console.log(`last page lines:\n  ${player.lines.slice(-20).join("\n  ")}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main();
