// The web build's figures for scripts/bench, in headless Chromium: the time from starting to load
// the page (local server, a fresh browser context each run: nothing cached) to its first frame,
// and the time the walkthrough's replay takes in the page.
//
// usage: node web_bench.mjs --modules DIR --quiet-page DIR --page DIR --walkthrough FILE --runs N
// Prints one line: load_ms=BEST position=NAME replay_ms=BEST frames=N, or fails.
import path from "node:path";
import {createRequire} from "node:module";

import {servePages} from "../tests/web/page-server.mjs";

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
}
const puppeteer = createRequire(path.resolve(options.modules) + "/")("puppeteer-core");
const pages = {quiet: options["quiet-page"], demo: options.page};
const {server, base} = await servePages(pages, {"walkthrough.input": options.walkthrough});
const browser = await puppeteer.launch({
  executablePath: process.env.VRAMA_CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox"],
});
const runs = Number(options.runs || 3);
let load = Infinity;
let position = "";
let replay = Infinity;
let frames = 0;
for (let run = 0; run < runs; ++run) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(base + "quiet/index.html");
  await page.waitForFunction("window.Module && Module.vramaWeb && Module.vramaWeb.firstFrameAt && window.vramaState",
      {timeout: 60000, polling: 5});
  // The page's clock starts when the navigation does.
  const first = await page.evaluate(() => ({at: Module.vramaWeb.firstFrameAt, state: window.vramaState}));
  if (first.at < load) {
    load = first.at;
    position = first.state.position;
  }
  await context.close();

  const replayContext = await browser.createBrowserContext();
  const replayPage = await replayContext.newPage();
  await replayPage.goto(base + "demo/index.html?replay=walkthrough.input");
  await replayPage.waitForFunction("window.vramaReplay", {timeout: 300000, polling: 50});
  const result = await replayPage.evaluate(() => window.vramaReplay);
  if (result.status !== 0) throw new Error(`the replay ended with status ${result.status}`);
  replay = Math.min(replay, result.milliseconds);
  frames = result.frames;
  await replayContext.close();
}
await browser.close();
server.close();
console.log(`load_ms=${load.toFixed(1)} position=${position} replay_ms=${replay.toFixed(1)} frames=${frames}`);
