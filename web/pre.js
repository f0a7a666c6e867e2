// Runs before the program: the saved state's folder on IndexedDB, read back before main() opens
// the store, and the page's lifecycle handed to the game.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.MAZELINE_DATA_DIR = "/data";
  ENV.MAZELINE_ASSET_DIR = "/assets";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("mazeline-store");
  FS.syncfs(true, (error) => {
    if (error) console.log("Saved state: cannot read the browser's storage (" + error + "); starting fresh");
    removeRunDependency("mazeline-store");
  });
});

// One copy to IndexedDB at a time; a request during a copy is served by one more afterwards.
Module.mzSyncStore = (() => {
  let running = false, again = false;
  const run = () => {
    running = true;
    FS.syncfs(false, (error) => {
      if (error) console.log("Saved state: cannot write the browser's storage (" + error + ")");
      running = false;
      if (again) {
        again = false;
        run();
      }
    });
  };
  return () => {
    if (running) again = true;
    else run();
  };
})();

const mzPageHidden = (hidden) => {
  if (typeof Module._mzPageHidden === "function" && runtimeInitialized) Module._mzPageHidden(hidden ? 1 : 0);
};
document.addEventListener("visibilitychange", () => mzPageHidden(document.visibilityState === "hidden"));
window.addEventListener("pagehide", () => mzPageHidden(true));
window.addEventListener("pageshow", (event) => { if (event.persisted) mzPageHidden(false); });
