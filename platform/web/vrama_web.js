// The page's side of the web platform (linked in front of the engine with --pre-js): the canvas
// and its sharp scaling, the player's input as events for the engine to take, Web Audio, and
// saved games kept in IndexedDB. The C++ side is platform/web/web_page.cpp.
Module.vramaWeb = (function () {
  const web = {events: [], captured: false};
  const width = 320;
  const height = 200;
  // The 320 x 200 picture; the visible canvas shows it at 4:3.
  const picture = document.createElement("canvas");
  picture.width = width;
  picture.height = height;
  const pictureContext = picture.getContext("2d");
  const image = pictureContext.createImageData(width, height);
  // Sharp scaling, as the window does it: the picture is first enlarged by whole pixels (each
  // pixel a clean block), then smoothly to the canvas, so edges blur by at most one pixel.
  const enlarged = document.createElement("canvas");
  const enlargedContext = enlarged.getContext("2d");
  let canvas = null;
  let canvasContext = null;
  let shown = false;

  function fitCanvas() {
    if (!canvas) return;
    const box = canvas.parentElement.getBoundingClientRect();
    let cssWidth = Math.min(box.width, box.height * 4 / 3);
    let cssHeight = cssWidth * 3 / 4;
    canvas.style.width = Math.floor(cssWidth) + "px";
    canvas.style.height = Math.floor(cssHeight) + "px";
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(cssWidth * ratio));
    canvas.height = Math.max(1, Math.round(cssHeight * ratio));
    const factorX = Math.max(1, Math.ceil(canvas.width / width));
    const factorY = Math.max(1, Math.ceil(canvas.height / height));
    enlarged.width = width * factorX;
    enlarged.height = height * factorY;
    draw();
  }

  function draw() {
    if (!canvasContext) return;
    if (!shown) {
      canvasContext.fillStyle = "#000";
      canvasContext.fillRect(0, 0, canvas.width, canvas.height);
      return;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    canvasContext.imageSmoothingEnabled = true;
    canvasContext.imageSmoothingQuality = "high";
    canvasContext.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
  }

  web.present = function (rgba) {
    image.data.set(rgba);
    pictureContext.putImageData(image, 0, 0);
    shown = true;
    web.framesDrawn = (web.framesDrawn || 0) + 1;
    if (!web.firstFrameAt) web.firstFrameAt = performance.now();
    draw();
    if (web.onFirstFrame) {
      const first = web.onFirstFrame;
      web.onFirstFrame = null;
      first();
    }
  };
  web.blank = function () {
    shown = false;
    draw();
  };

  // Input. The first click on the canvas takes the pointer and is not a click in the game;
  // while the pointer is taken, motion turns the view and the buttons are the game's.
  function buttonsHeld(event) {
    return (event.buttons & 1 ? 1 : 0) | (event.buttons & 2 ? 2 : 0);
  }
  function capture() {
    if (web.captured) return;
    web.captured = true;
    web.events.push({kind: 4});
    web.startAudio();
    try {
      const request = canvas.requestPointerLock();
      if (request && request.catch) request.catch(function () {});
    } catch (error) {
      // Without pointer lock (some embedded browsers) the motion over the canvas still counts.
    }
  }
  function release() {
    if (!web.captured) return;
    web.captured = false;
    web.events.push({kind: 5});
  }
  web.attach = function (element) {
    canvas = element;
    canvasContext = canvas.getContext("2d");
    window.addEventListener("resize", fitCanvas);
    fitCanvas();
    canvas.addEventListener("mousedown", function (event) {
      event.preventDefault();
      if (!web.captured) {
        capture();
        return;
      }
      web.events.push({kind: 3, held: buttonsHeld(event)});
    });
    document.addEventListener("mouseup", function (event) {
      if (web.captured) web.events.push({kind: 3, held: buttonsHeld(event)});
    });
    document.addEventListener("mousemove", function (event) {
      if (web.captured) web.events.push({kind: 2, x: event.movementX | 0, y: event.movementY | 0});
    });
    canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    document.addEventListener("pointerlockchange", function () {
      if (document.pointerLockElement === canvas) {
        web.pointerLocked = true;
      } else if (web.pointerLocked) {
        // The browser gave the pointer back (Esc, another window): so does the game.
        web.pointerLocked = false;
        release();
      }
    });
    window.addEventListener("blur", release);
    document.addEventListener("keydown", function (event) {
      // The browser's own keys stay the browser's.
      if (event.code === "F5" || event.code === "F11" || event.code === "F12" ||
          (event.ctrlKey && (event.code === "KeyR" || event.code === "KeyW"))) {
        return;
      }
      web.startAudio();
      event.preventDefault();
      web.events.push({
        kind: 1, key: event.key, code: event.code, shift: event.shiftKey, ctrl: event.ctrlKey,
        alt: event.altKey, numLock: event.getModifierState && event.getModifierState("NumLock"),
      });
    });
  };
  web.fullscreen = function () {
    const box = canvas.parentElement;
    if (box.requestFullscreen) box.requestFullscreen().then(fitCanvas, function () {});
  };

  // Sound: the engine's mix at its own rate, in an audio context of that rate, so that the
  // browser's resampler (not ours) takes it to the device's. The mix comes as the game plays;
  // each piece is scheduled right after the previous one, a little ahead of the present.
  const latency = 0.08;
  let audio = null;
  let output = null;
  let nextTime = 0;
  web.startAudio = function (rate) {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        audio = new Context({sampleRate: rate || web.audioRate || 11025});
      } catch (error) {
        audio = new Context();
      }
      output = audio.createGain();
      output.connect(audio.destination);
      // Tests look at what reaches the graph.
      web.analyser = audio.createAnalyser();
      web.analyser.fftSize = 32768;
      output.connect(web.analyser);
      web.audio = audio;
    }
    if (audio.state === "suspended") audio.resume();
  };
  web.queueSound = function (frames, rate) {
    web.audioRate = rate;
    web.soundFrames = (web.soundFrames || 0) + frames.length;
    if (web.onSound) web.onSound(frames);
    if (!audio || audio.state !== "running") return;
    const buffer = audio.createBuffer(1, frames.length, rate);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < frames.length; ++i) data[i] = frames[i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(output);
    if (nextTime < audio.currentTime + latency / 2) nextTime = audio.currentTime + latency;
    source.start(nextTime);
    nextTime += buffer.duration;
  };

  // Saved games: every file the game writes into its installation directory is copied into a
  // directory kept in IndexedDB, and put back into the installation when the page loads again.
  const kept = "/vrama-saved";
  function isKeptPath(directory, path) {
    return typeof path === "string" && path.startsWith(directory + "/") &&
        path.indexOf("/", directory.length + 1) < 0;
  }
  function baseName(path) {
    return path.substring(path.lastIndexOf("/") + 1);
  }
  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      web.savesSynced = (web.savesSynced || 0) + 1;
      if (error) console.warn("vrama: the saved games could not be kept: " + error);
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }
  function keep(directory, path) {
    try {
      FS.writeFile(kept + "/" + baseName(path), FS.readFile(path));
      persist();
    } catch (error) {
      console.warn("vrama: cannot keep " + path + ": " + error);
    }
  }
  function forget(path) {
    try {
      FS.unlink(kept + "/" + baseName(path));
      persist();
    } catch (error) {
      // It was never kept.
    }
  }
  web.keepWrittenFiles = function (directory) {
    return new Promise(function (resolve) {
      try {
        FS.mkdir(kept);
        FS.mount(IDBFS, {}, kept);
      } catch (error) {
        console.warn("vrama: saved games cannot be kept in this browser: " + error);
        resolve();
        return;
      }
      FS.syncfs(true, function (error) {
        if (error) console.warn("vrama: the saved games could not be read: " + error);
        try {
          for (const name of FS.readdir(kept)) {
            if (name === "." || name === "..") continue;
            if (FS.isFile(FS.stat(kept + "/" + name).mode)) {
              FS.writeFile(directory + "/" + name, FS.readFile(kept + "/" + name));
            }
          }
        } catch (copyError) {
          console.warn("vrama: the saved games could not be put back: " + copyError);
        }
        const written = new Set();
        const write = FS.write;
        FS.write = function (stream) {
          if (isKeptPath(directory, stream.path)) written.add(stream);
          return write.apply(FS, arguments);
        };
        const close = FS.close;
        FS.close = function (stream) {
          const result = close.apply(FS, arguments);
          if (written.delete(stream)) keep(directory, stream.path);
          return result;
        };
        const rename = FS.rename;
        FS.rename = function (from, to) {
          const result = rename.apply(FS, arguments);
          const fromPath = PATH_FS.resolve(from);
          const toPath = PATH_FS.resolve(to);
          if (isKeptPath(directory, fromPath)) forget(fromPath);
          if (isKeptPath(directory, toPath)) keep(directory, toPath);
          return result;
        };
        const unlink = FS.unlink;
        FS.unlink = function (path) {
          const result = unlink.apply(FS, arguments);
          const full = PATH_FS.resolve(path);
          if (isKeptPath(directory, full)) forget(full);
          return result;
        };
        resolve();
      });
    });
  };

  // The page names the game's arguments and its start directory (where the game's batch file
  // would start it: the installation directory).
  const game = Module.vramaGame;
  if (game) {
    Module.arguments = game.arguments;
    const initialised = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      FS.chdir(game.start);
      if (initialised) initialised();
    };
  }

  // For tests: the files of a directory with their sizes and a checksum of their bytes.
  web.listFiles = function (directory) {
    const files = {};
    for (const name of FS.readdir(directory)) {
      const path = directory + "/" + name;
      if (name === "." || name === ".." || !FS.isFile(FS.stat(path).mode)) continue;
      const bytes = FS.readFile(path);
      let sum = 0;
      for (let i = 0; i < bytes.length; ++i) sum = (sum * 31 + bytes[i]) >>> 0;
      files[name] = {size: bytes.length, sum: sum};
    }
    return files;
  };

  // A turn for the browser: a message to ourselves comes back after the events that wait.
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = function () {
    const resume = turns.shift();
    if (resume) resume();
  };
  web.yieldNow = function () {
    return new Promise(function (resolve) {
      turns.push(resolve);
      channel.port2.postMessage(0);
    });
  };

  web.ended = function (what, status, message) {
    web.endStatus = status;
    if (web.onEnd) web.onEnd(what, status, message);
  };

  // A page's stack is the browser's, far smaller than the one a native program gives a game's
  // scripts: a script nested deeper than it can follow stops the game (status 5) with a message
  // instead of leaving a frozen picture. The same goes for any other fault the browser raises.
  function stopOnFault(error, event) {
    if (!(error instanceof Error) || web.failed || web.endStatus !== undefined) return;
    web.failed = true;
    const deep = error instanceof RangeError && /call stack/i.test(error.message);
    const message = "The game stopped: " + (deep
        ? "its scripts nest deeper than this browser can follow."
        : "the browser reported \"" + error.message + "\".");
    console.error("vrama: " + message);
    const replay = new URLSearchParams(location.search).get("replay");
    if (replay) window.vramaReplay = {status: 5, frames: 0, hashes: [], error: message};
    web.ended(replay ? "replay" : "game", 5, message);
    event.preventDefault();
  }
  // The game's waits resume it from timers and from promises: a fault comes as either.
  window.addEventListener("error", function (event) { stopOnFault(event.error, event); });
  window.addEventListener("unhandledrejection", function (event) { stopOnFault(event.reason, event); });
  return web;
})();
