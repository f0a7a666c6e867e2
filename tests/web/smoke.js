// The browser build in headless Chromium (the system's, through playwright-core): the start menu
// appears, Play opens the level selection, Level 1 loads, a held arrow key and a drag on the
// joystick (with a second finger turning the camera) move the character, and a reload keeps the
// saved state. Screenshots of each step go to OUT_DIR; the figures measured are printed.
//   node tests/web/smoke.js BUILD_DIR OUT_DIR
"use strict";
const {execFileSync} = require("child_process");
const path = require("path");
const {chromium} = require("playwright-core");
const {serve} = require("./serve");

const [root, out] = process.argv.slice(2);
let passed = 0, failed = 0;

function check(ok, what) {
  if (ok) ++passed;
  else ++failed;
  console.log((ok ? "ok    " : "FAIL  ") + what);
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const server = await serve(root);
  const url = "http://127.0.0.1:" + server.address().port + "/";
  // WebGL 2 on Mesa's llvmpipe through EGL, the quickest software rasteriser at hand here.
  const args = ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const browser = await chromium.launch(
      {executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(), headless: true, args});
  try {
    const context = await browser.newContext({viewport: {width: 1280, height: 720}, hasTouch: true});
    const page = await context.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    page.on("pageerror", (error) => lines.push("page error: " + error.message));
    await run(page, url, context);
    await runOnAPhone(browser, url, lines);
    if (failed) console.log("The page's log:\n  " + lines.slice(-40).join("\n  "));
  } finally {
    await browser.close();
    server.close();
  }
}

async function run(page, url, context) {
  const probe = (query) => page.evaluate((q) => {
    if (typeof Module === "undefined" || !Module.calledRun) return "starting";
    return Module.ccall("mzProbe", "string", ["string"], [q]);
  }, query);
  const waitFor = async (query, wanted, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
      if ((await probe(query)).startsWith(wanted)) return true;
    }
    return false;
  };
  // An element's centre in the page's CSS pixels (the game gives drawing-buffer pixels, y up).
  const centre = async (name) => {
    const [shown, x, y, height] = (await probe("element " + name)).split(" ");
    const ratio = Number(height) / (await page.evaluate(() => window.innerHeight));
    return {shown: shown === "shown", x: Number(x) / ratio, y: (Number(height) - Number(y)) / ratio};
  };
  const tap = async (name) => {
    const at = await centre(name);
    if (at.shown) await page.mouse.click(at.x, at.y);
    return at.shown;
  };
  const position = async (name) => (await probe("position " + name)).split(" ").map(Number);
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
  const shot = (name) => page.screenshot({path: path.join(out, name + ".png")});

  await page.goto(url);
  const started = await waitFor("element PlayButton", "shown", 30);
  check(started, "the start menu appears with its Play button");
  const firstFrame = await page.evaluate(() => {
    const mark = performance.getEntriesByName("mazeline-first-frame")[0];
    return mark ? mark.startTime : -1;
  });
  console.log("figure first-frame-ms " + Math.round(firstFrame));
  await sleep(1500);
  await shot("1-start-menu");
  if (!started) return;

  check(await tap("PlayButton"), "Play is tapped");
  check(await waitFor("element LevelSelectionPannel", "shown", 5), "Play opens the level selection");
  await sleep(800);
  await shot("2-level-selection");
  const energyBefore = Number(await probe("pref totalEnergy"));
  check(await tap("Level_1_Button") && (await sleep(300), await tap("LevelOpenerButton")), "Level 1 is opened");
  check(await waitFor("scene", "Level_1", 15), "Level 1 loads");
  await waitFor("element CloseHintButton", "shown", 5);
  await sleep(500);
  await shot("3-level-1");
  await tap("CloseHintButton");
  await sleep(800);

  const framesBefore = Number(await probe("frames"));
  const fpsStart = Date.now();
  const start = await position("Player");
  await page.keyboard.down("ArrowUp");
  await sleep(1500);
  await page.keyboard.up("ArrowUp");
  await sleep(300);
  const afterKey = await position("Player");
  const fps = (Number(await probe("frames")) - framesBefore) / ((Date.now() - fpsStart) / 1000);
  console.log("figure level1-fps " + fps.toFixed(1));
  check(distance(start, afterKey) > 0.5, "a held arrow key walks the character (" + distance(start, afterKey).toFixed(2) + " m)");
  await shot("4-after-arrow-key");

  // Two fingers at once: one pushes the joystick's knob up, the other drags the camera sideways.
  const stick = await centre("Joystick");
  const viewport = page.viewportSize();
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  const camera = await position("MainCamera");
  const bearing = (from, to) => Math.atan2(to[0] - from[0], to[2] - from[2]);
  const turnBefore = bearing(await position("Player"), camera);
  const beforeTouch = await position("Player");
  const finger = (id, x, y) => ({id, x, y, radiusX: 4, radiusY: 4, force: 1});
  await touch("touchStart", [finger(0, stick.x, stick.y)]);
  await touch("touchStart", [finger(0, stick.x, stick.y), finger(1, viewport.width * 0.7, viewport.height * 0.5)]);
  for (let step = 1; step <= 20; ++step) {
    await touch("touchMove", [finger(0, stick.x, stick.y - 4 * step), finger(1, viewport.width * 0.7 + 8 * step, viewport.height * 0.5)]);
    await sleep(50);
  }
  await sleep(1000);
  await shot("5-touch-joystick");
  await touch("touchEnd", []);
  await sleep(300);
  const afterTouch = await position("Player");
  check(distance(beforeTouch, afterTouch) > 0.5, "a drag on the joystick walks the character (" + distance(beforeTouch, afterTouch).toFixed(2) + " m)");
  const turned = Math.abs(bearing(afterTouch, await position("MainCamera")) - turnBefore);
  check(turned > 0.05, "a second finger turns the camera at the same time (" + turned.toFixed(2) + " rad)");

  // Saved state reaches the browser's storage within seconds of a write, and comes back on reload.
  const coins = await probe("pref TotalCoins");
  const energy = await probe("pref totalEnergy");
  check(Number(energy) < energyBefore, "opening the level used energy (" + energyBefore + " to " + energy + ")");
  await sleep(3000);
  await page.reload();
  check(await waitFor("element PlayButton", "shown", 30), "the start menu appears again after a reload");
  check(await probe("pref TotalCoins") === coins && await probe("pref totalEnergy") === energy,
        "a reload keeps the coins (" + coins + ") and the energy (" + energy + ")");
  await sleep(1000);
  await shot("6-after-reload");

  // Once the service worker holds the game, it starts without a network.
  const kept = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true, () => false));
  check(kept, "the service worker is installed");
  await context.setOffline(true);
  await page.reload();
  check(await waitFor("element PlayButton", "shown", 30), "offline, a reload still starts the game");
  check(await probe("pref totalEnergy") === energy, "offline, the saved state is there (" + energy + ")");
  await sleep(1000);
  await shot("7-offline");
  await context.setOffline(false);
}

// A phone held sideways at two device pixels a CSS pixel: the drawing buffer has the screen's own
// pixels, and a finger's tap on Play opens the level selection.
async function runOnAPhone(browser, url, lines) {
  const context = await browser.newContext(
      {viewport: {width: 740, height: 360}, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
  const page = await context.newPage();
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(url);
  const probe = (q) => page.evaluate((q) => (typeof Module === "undefined" || !Module.calledRun)
                                                ? "starting" : Module.ccall("mzProbe", "string", ["string"], [q]), q);
  let play = "";
  for (const end = Date.now() + 30000; Date.now() < end && !play.startsWith("shown"); await sleep(100)) {
    play = await probe("element PlayButton");
  }
  check(play.startsWith("shown"), "on a phone the start menu appears");
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]);
  check(buffer[0] === 2 * buffer[2] && buffer[1] === 2 * buffer[3],
        "the drawing buffer has the device's pixels (" + buffer.join(" ") + ")");
  await sleep(1000);
  const [, x, y, height] = play.split(" ").map(Number);
  await page.touchscreen.tap(x / 2, (height - y) / 2);
  let selection = "";
  for (const end = Date.now() + 5000; Date.now() < end && !selection.startsWith("shown"); await sleep(100)) {
    selection = await probe("element LevelSelectionPannel");
  }
  check(selection.startsWith("shown"), "a finger's tap on Play opens the level selection");
  await sleep(800);
  await page.screenshot({path: path.join(out, "8-phone-level-selection.png")});
  await context.close();
}

main()
    .catch((error) => {
      console.log("FAIL  " + error.stack);
      ++failed;
    })
    .finally(() => {
      console.log(passed + " passed, " + failed + " failed");
      process.exit(failed ? 1 : 0);
    });
