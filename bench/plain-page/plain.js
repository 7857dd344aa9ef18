// The game's flight as a hand-written page: three birds stepping ten times a
// second and the clock counting down a minute, at the game's default level
// with no shot fired. It starts at once; a harness reads
// document.body.dataset: firstFrame (performance.now() at the first drawn
// frame), steps (flight steps so far) and ended (when the minute was up).
"use strict";

(function () {
  const ClientWidth = 689;
  const BirdHeight = 33;
  const FlightStepMs = 100;
  const ClockTickMs = 1000;
  const GameSeconds = 60;
  // HUNTER, the level checked when the game opens, and each bird's speed at
  // START off it.
  const BaseSpeed = 8;
  const StartOffsets = [+1, +2, -2];
  const ReentryFromRight = 100;
  const ReentryTop = 30;
  const ReentryHeights = 200;
  const EscapeFactor = 3;
  const FirstFrame = 1;
  const LastFrame = 4;
  const MissPenalty = 10;

  const game = document.getElementById("game");
  const body = document.body;
  const labels = {
    missed: document.getElementById("missed"),
    hits: document.getElementById("hits"),
    verdict: document.getElementById("verdict"),
    clock: document.getElementById("clock"),
  };

  // The game's generator: a 32-bit linear congruential one whose top bits
  // scale a draw into [0, n), seeded with the milliseconds since midnight UTC.
  let seed = Date.now() % 86400000;
  function random(n) {
    seed = (Math.imul(seed, 134775813) + 1) >>> 0;
    return n <= 0 ? 0 : Math.floor((seed * n) / 4294967296);
  }

  // Every bird starts where START puts it, showing its built-in picture
  // (bird 1 b1, bird 2 b5, bird 3 b3), at its own speed.
  const birds = [72, 120, 176].map(function (top, i) {
    const box = document.getElementById("bird" + (i + 1));
    return {
      box: box,
      strip: box.firstElementChild,
      left: ClientWidth - ReentryFromRight,
      top: top,
      speed: BaseSpeed + StartOffsets[i],
      picture: [1, 5, 3][i],
      shownPicture: 0,
    };
  });
  let frame = 0;
  let missed = 0;
  let seconds = 0;
  let steps = 0;
  let flightTimer = 0;
  let clockTimer = 0;

  // Bird 1 flaps forwards, bird 2 backwards, bird 3 a frame ahead of bird 1.
  function flightPicture(bird, f) {
    if (bird === 0)
      return f;
    if (bird === 1)
      return LastFrame + 1 - f;
    return f + 1;
  }

  // No shot, so no hit: a new bird's speed, the base plus a draw below
  // hits + 1, is the base; the draw still moves the generator on.
  function newSpeed() {
    return BaseSpeed + random(1);
  }

  // Text is replaced only when it changes: an unchanged label costs no layout.
  function setText(label, text) {
    if (label.textContent !== text)
      label.textContent = text;
  }

  function draw() {
    for (const b of birds) {
      b.box.style.transform = "translate(" + b.left + "px," + b.top + "px)";
      if (b.picture !== b.shownPicture) {
        b.strip.style.transform = "translateY(" + -BirdHeight * (b.picture - 1) + "px)";
        b.shownPicture = b.picture;
      }
    }
  }

  // One flight step, in the game's order: the counters show the last step's
  // count, escaped birds come back at the right, the rest fly on.
  function step() {
    setText(labels.missed, "LOOSE! = " + missed);
    setText(labels.hits, "HIT = 0");
    for (const b of birds) {
      if (b.left < EscapeFactor * BaseSpeed) {
        b.left = ClientWidth - ReentryFromRight;
        b.top = ReentryTop + random(ReentryHeights);
        b.speed = newSpeed();
        ++missed;
      }
    }
    for (const b of birds)
      b.left -= b.speed;
    frame = frame >= LastFrame ? FirstFrame : frame + 1;
    birds.forEach(function (b, i) {
      b.picture = flightPicture(i, frame);
    });
    draw();
    body.dataset.steps = String(++steps);
  }

  function clockText(left) {
    const s = left % 60;
    return Math.floor(left / 60) + (s < 10 ? ":0" : ":") + s;
  }

  function tick() {
    ++seconds;
    setText(labels.clock, clockText(GameSeconds - seconds));
    if (seconds < GameSeconds)
      return;
    clearInterval(flightTimer);
    clearInterval(clockTimer);
    // No score without shots, so the hunt is always the bad one.
    setText(labels.verdict, "Плохая  охота! Ваши очки = " + -MissPenalty * missed + "  ");
    body.dataset.ended = String(performance.now());
  }

  function start() {
    draw();
    game.classList.remove("waiting");
    requestAnimationFrame(function () {
      body.dataset.firstFrame = String(performance.now());
      body.dataset.steps = "0";
      flightTimer = setInterval(step, FlightStepMs);
      clockTimer = setInterval(tick, ClockTickMs);
    });
  }

  // Shown once every picture is decoded, so no bird is drawn half-loaded; a
  // picture that fails is reported and the rest fly on.
  Promise.allSettled(Array.from(game.querySelectorAll("img"), function (img) {
    return img.decode();
  })).then(function (results) {
    for (const r of results) {
      if (r.status === "rejected")
        console.error("ZUNK!!!: a picture could not be decoded:", r.reason);
    }
    start();
  });
})();
