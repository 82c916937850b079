// The web build in headless Chromium: the demo's walkthrough replayed in the page gives the
// native replay's hashes; played live, the page shows the game, takes the pointer on a click,
// turns the view with the mouse, walks on a click, ends on Esc, keeps a saved game across a
// reload and hands the game's mixed sound to Web Audio.
//
// A script nested deeper than the browser's stack can follow stops the game with a message;
// one nested less deeply plays exactly as natively.
//
// usage: node web-test.mjs --page DIR --modules DIR --walkthrough FILE --native-hashes FILE
//                          --native-wav FILE --deep-page DIR --deep-hashes FILE
//                          --too-deep-page DIR --leave FILE
//   --page: the folder scripts/web wrote for the demo; --deep-page and --too-deep-page: the same
//   for the demo with a start script nested deeply, and too deeply; --leave: the input those are
//   replayed with (--deep-hashes: natively); --modules: where npm installed puppeteer-core.
// Prints PASS/FAIL lines and "N passed, N failed"; "skipped: ..." (exit 77) when the browser
// cannot start.
import fs from "node:fs";
import path from "node:path";
import {createRequire} from "node:module";

import {servePages} from "./page-server.mjs";

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
}
const require = createRequire(path.resolve(options.modules) + "/");
const puppeteer = require("puppeteer-core");
const browserPath = process.env.VRAMA_CHROMIUM || "/usr/bin/chromium";

// Each page's folder under a name of its own, the input scripts beside each page.
const pages = {demo: options.page, deep: options["deep-page"], "too-deep": options["too-deep-page"]};
const inputs = {"walkthrough.input": options.walkthrough, "leave.input": options.leave};
const {server, base} = await servePages(pages, inputs);
const address = `${base}demo/`;
const pageAddress = (name) => `${base}${name}/`;

let browser;
try {
  browser = await puppeteer.launch({
    executablePath: browserPath, headless: true, timeout: 60000,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
} catch (error) {
  console.log(`skipped: the browser cannot start (${browserPath}): ${error.message.split("\n")[0]}`);
  server.close();
  process.exit(77);
}

let passed = 0;
let failed = 0;
// VRAMA_WEB_ONLY=TEXT runs only the checks whose names hold TEXT.
async function check(name, body) {
  if (process.env.VRAMA_WEB_ONLY && !name.includes(process.env.VRAMA_WEB_ONLY)) return;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push("page error: " + error.message));
  try {
    await body(page);
    console.log(`PASS ${name}`);
    passed++;
  } catch (error) {
    console.log(`FAIL ${name}: ${error.message}`);
    for (const line of log.slice(-10)) console.log(`  page: ${line}`);
    failed++;
  } finally {
    await context.close();
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}
const waitFor = (page, expression, what, timeout = 60000) =>
  page.waitForFunction(expression, {timeout, polling: 20}).catch(async () => {
    const now = await page.evaluate(() => JSON.stringify(window.vramaState || null)).catch(() => "?");
    throw new Error(`timed out waiting for ${what} (the game stands at ${now})`);
  });
const state = (page) => page.evaluate(() => window.vramaState || {});

// Relative mouse motion, as a player's hand gives it: the page sees the movement of each event.
// The game takes at most about 320 units a frame (its pointer is centred again each frame), so
// larger motion goes in pieces a few frames apart, as a hand would move.
function mouse(page) {
  let x = 400;
  let y = 300;
  return {
    async move(dx, dy) {
      const pieces = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 100));
      const [startX, startY] = [x, y];
      for (let i = 1; i <= pieces; ++i) {
        x = startX + Math.round(dx * i / pieces);
        y = startY + Math.round(dy * i / pieces);
        await page.mouse.move(x, y);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    },
    async click(button = "left") {
      await page.mouse.down({button});
      await new Promise((resolve) => setTimeout(resolve, 60));
      await page.mouse.up({button});
    },
    async home() {
      await page.mouse.move(x, y);
    },
  };
}

// Loads the page and waits for the player's first moment at the jetty (after the arrival film).
async function startGame(page) {
  await page.setViewport({width: 800, height: 640});
  await page.goto(address);
  await waitFor(page, "Module.vramaWeb && Module.vramaWeb.framesDrawn > 0", "the first frame");
  await waitFor(page, "window.vramaState && vramaState.position === 'str' && vramaState.frame > 125",
      "the start position");
  const hand = mouse(page);
  await hand.home();
  await hand.click();  // takes the pointer: not a click in the game
  await waitFor(page, "Module.vramaWeb.captured", "the pointer to be taken");
  return hand;
}

await check("the walkthrough replayed in the page gives the native replay's hashes", async (page) => {
  const native = fs.readFileSync(options["native-hashes"], "utf8").split("\n")
      .filter((line) => line.startsWith("hash ")).map((line) => line.split(" ")[2]);
  expect(native.length > 1000, `only ${native.length} native hashes`);
  await page.goto(address + "index.html?replay=walkthrough.input");
  await waitFor(page, "window.vramaReplay", "the replay's end", 300000);
  const replay = await page.evaluate(() => window.vramaReplay);
  expect(replay.status === 0, `the replay ended with status ${replay.status}`);
  expect(replay.frames === native.length, `${replay.frames} frames, natively ${native.length}`);
  const first = native.findIndex((hash, i) => hash !== replay.hashes[i]);
  expect(first < 0, `frame ${first + 1} hashes ${replay.hashes[first]}, natively ${native[first]}`);
});

await check("a script nested deeply plays as natively; one too deep for the browser stops cleanly", async (page) => {
  const native = fs.readFileSync(options["deep-hashes"], "utf8").split("\n")
      .filter((line) => line.startsWith("hash ")).map((line) => line.split(" ")[2]);
  await page.goto(pageAddress("deep") + "index.html?replay=leave.input");
  await waitFor(page, "window.vramaReplay", "the deep script's replay to end", 120000);
  const deep = await page.evaluate(() => window.vramaReplay);
  expect(deep.status === 0 && deep.hashes.join() === native.join(),
      `the deep script replays with status ${deep.status}, ${deep.hashes.length} frames ` +
      `(natively ${native.length}), ${deep.hashes.join() === native.join() ? "the same" : "other"} hashes`);
  await page.goto(pageAddress("too-deep") + "index.html?replay=leave.input");
  await waitFor(page, "window.vramaReplay", "the too deep script's replay to end", 120000);
  const tooDeep = await page.evaluate(() => window.vramaReplay);
  expect(tooDeep.status === 5 && /nest deeper/.test(tooDeep.error || ""),
      `the too deep script ended with status ${tooDeep.status} (${tooDeep.error})`);
  const bar = await page.evaluate(() => document.getElementById("bar").textContent);
  expect(/nest deeper/.test(bar), `the page says "${bar}"`);
});

await check("played live: first frame, the pointer, turning, walking to the garden, Esc", async (page) => {
  const hand = await startGame(page);
  const locked = await page.evaluate(() => document.pointerLockElement === document.getElementById("screen"));
  const start = await state(page);
  expect(start.bearing === 608 && start.row === 0,
      `the game starts at bearing ${start.bearing} row ${start.row}`);
  // The capturing click was not a click in the game: still at the jetty a while later.
  await new Promise((resolve) => setTimeout(resolve, 300));
  expect((await state(page)).position === "str", "the capturing click moved the player");
  await hand.move(100, 0);
  await waitFor(page, "vramaState.bearing === 708", "the view to turn right by 100 columns", 5000);
  await hand.move(-100, 130);
  await waitFor(page, "vramaState.bearing === 608 && vramaState.row === 130",
      "the pointer to come down to the planks", 5000);
  await hand.click();
  await waitFor(page, "vramaState.position === 'garden'", "the walk to the garden", 20000);
  await page.keyboard.press("Escape");
  await page.waitForFunction("Module.vramaWeb.endStatus !== undefined", {timeout: 3000, polling: 20})
      .catch(() => page.keyboard.press("Escape"));  // an Esc that only gave the pointer back
  await waitFor(page, "Module.vramaWeb.endStatus !== undefined", "the game to end on Esc", 10000);
  console.log(`  (pointer lock ${locked ? "granted" : "not granted: motion read from the page"})`);
});

await check("a saved game survives a reload of the page", async (page) => {
  const hand = await startGame(page);
  await hand.click("right");  // the inventory's verb, then into the inventory
  await waitFor(page, "vramaState.verb === 'invent'", "the inventory's verb", 5000);
  await hand.click();
  await waitFor(page, "vramaState.position === 'invent'", "the inventory", 5000);
  await hand.move(337, 140);  // the log book
  await waitFor(page, "vramaState.bearing === 945 && vramaState.row === 140", "the log book", 5000);
  await hand.click();
  const start = await page.evaluate(() => vramaGame.start);
  await waitFor(page, `'game1.SAV' in Module.vramaWeb.listFiles(${JSON.stringify(start)}) &&
      Module.vramaWeb.savesSynced > 0`, "the saved game to be written and kept", 10000);
  const saved = await page.evaluate((dir) => Module.vramaWeb.listFiles(dir)["game1.SAV"], start);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.reload();
  await waitFor(page, "Module.vramaWeb && Module.vramaWeb.framesDrawn > 0", "the first frame after the reload");
  const back = await page.evaluate((dir) => Module.vramaWeb.listFiles(dir)["game1.SAV"], start);
  expect(back && back.size === saved.size && back.sum === saved.sum,
      `after the reload game1.SAV is ${JSON.stringify(back)}, saved ${JSON.stringify(saved)}`);
});

await check("the game's mixed sound reaches the Web Audio graph", async (page) => {
  await page.evaluateOnNewDocument(() => {
    window.vramaQueued = [];
    const watch = setInterval(() => {
      if (window.Module && Module.vramaWeb) {
        clearInterval(watch);
        Module.vramaWeb.onSound = (frames) => { for (const f of frames) vramaQueued.push(f); };
      }
    }, 1);
  });
  await startGame(page);
  // The arrival's sounds (the sea, a gull, the first words) begin together at the jetty, so
  // their mix is the same as in the native replay from its first sounding frame on.
  await waitFor(page, "vramaQueued.length > 11025 * 2 && Module.vramaWeb.audio.state === 'running'",
      "two seconds of sound", 20000);
  const wav = fs.readFileSync(options["native-wav"]);
  const native = [];
  for (let i = 44; i + 1 < wav.length; i += 2) native.push(wav.readInt16LE(i));
  const queued = await page.evaluate(() => vramaQueued);
  const firstSound = (samples) => samples.findIndex((s) => s !== 0);
  const a = firstSound(queued);
  const b = firstSound(native);
  expect(a >= 0 && b >= 0, "no sound at all");
  const span = 8000;
  for (let i = 0; i < span; ++i) {
    expect(queued[a + i] === native[b + i],
        `the mix differs from the native one ${i} frames after the first sound`);
  }
  // What the graph receives: the analyser's latest input is a stretch of the queued mix.
  await new Promise((resolve) => setTimeout(resolve, 400));
  const heard = await page.evaluate(() => {
    // The analyser's window ends with what it received last.
    const window = new Float32Array(Module.vramaWeb.analyser.fftSize);
    Module.vramaWeb.analyser.getFloatTimeDomainData(window);
    const data = window.subarray(window.length - 2048);
    const audio = Module.vramaWeb.audio;
    return {rate: audio.sampleRate, data: Array.from(data),
            info: {state: audio.state, time: audio.currentTime, queued: Module.vramaWeb.soundFrames}};
  });
  expect(heard.rate === 11025, `the audio context runs at ${heard.rate} Hz`);
  expect(heard.data.some((v) => v !== 0), `the graph receives silence (${JSON.stringify(heard.info)})`);
  const all = await page.evaluate(() => vramaQueued);
  const scaled = heard.data.map((v) => Math.round(v * 32768));
  let found = -1;
  for (let start = 0; start + scaled.length <= all.length && found < 0; ++start) {
    let same = true;
    for (let i = 0; i < scaled.length && same; i += 1) same = all[start + i] === scaled[i];
    if (same) found = start;
  }
  expect(found >= 0, "what the graph receives is not the game's mix");
});

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
