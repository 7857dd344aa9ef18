// The page's hint and its keys (dom.js's helpers): the hint opens below
// the pointer after it has rested a while on a control with a hint, hides
// after a while, and while one is up (or has just timed out) the next
// control's opens at once; any press or key hides it. Held Enter and Esc
// act once, not at every repeat.
"use strict";

var LibraryZunkHint = {
  $ZDHint: {
    Pause: 500,
    HidePause: 2500,
    Drop: 20,
    box: null,
    state: "idle",
    target: null,
    timer: 0,
    x: 0,
    y: 0,

    init: function () {
      if (ZDHint.box)
        return;
      var box = document.createElement("div");
      box.className = "hint";
      box.setAttribute("role", "tooltip");
      box.hidden = true;
      document.body.appendChild(box);
      ZDHint.box = box;
      // With a modifier held, Enter is never a control's.
      document.addEventListener("keydown", function (event) {
        ZDHint.hide();
        var key = event.key;
        if ((key === "Enter" || key === "Escape") && event.repeat)
          event.preventDefault();
        else if (key === "Enter" && (event.altKey || event.ctrlKey || event.shiftKey) &&
                 event.target.closest && event.target.closest(".form"))
          event.preventDefault();
      }, true);
      ["keyup", "pointerdown", "wheel"].forEach(function (type) {
        document.addEventListener(type, ZDHint.hide, true);
      });
      window.addEventListener("blur", ZDHint.hide);
    },

    watch: function (form) {
      form.addEventListener("pointermove", ZDHint.moved);
      form.addEventListener("pointerleave", ZDHint.hide);
    },

    of: function (target) {
      if (!target || ABORT)
        return "";
      return UTF8ToString(_zunk_dom_hint(target.zunkOwner));
    },

    hide: function () {
      if (ZDHint.state === "idle")
        return;
      clearTimeout(ZDHint.timer);
      ZDHint.box.hidden = true;
      ZDHint.state = "idle";
      ZDHint.target = null;
    },

    show: function (text) {
      var box = ZDHint.box;
      box.textContent = text;
      box.hidden = false;
      var left = Math.max(0, Math.min(ZDHint.x, window.innerWidth - box.offsetWidth));
      var top = ZDHint.y + ZDHint.Drop;
      if (top + box.offsetHeight > window.innerHeight)
        top = Math.max(0, window.innerHeight - box.offsetHeight);
      box.style.transform = "translate(" + left + "px, " + top + "px)";
      ZDHint.state = "showing";
      clearTimeout(ZDHint.timer);
      ZDHint.timer = setTimeout(ZDHint.expired, ZDHint.HidePause);
    },

    expired: function () {
      if (ZDHint.state === "waiting") {
        // The control may have gone or lost its hint meanwhile.
        var text = ZDHint.of(ZDHint.target);
        if (text && document.hasFocus())
          ZDHint.show(text);
        else
          ZDHint.hide();
      } else if (ZDHint.state === "showing") {
        ZDHint.box.hidden = true;
        ZDHint.state = "timedOut";
      }
    },

    moved: function (event) {
      if (event.pointerType === "touch")
        return;
      ZDHint.x = event.clientX;
      ZDHint.y = event.clientY;
      var target = event.target.closest ? event.target.closest("[data-control]") : null;
      if (!ZDHint.of(target)) {
        ZDHint.hide();
        return;
      }
      // Resting on the same control: the wait or the hint runs on, and a
      // hint that has timed out stays away.
      if (target === ZDHint.target)
        return;
      var up = ZDHint.state === "showing" || ZDHint.state === "timedOut";
      ZDHint.target = target;
      if (up) {
        ZDHint.show(ZDHint.of(target));
      } else {
        ZDHint.state = "waiting";
        clearTimeout(ZDHint.timer);
        ZDHint.timer = setTimeout(ZDHint.expired, ZDHint.Pause);
      }
    },
  },
};

mergeInto(LibraryManager.library, LibraryZunkHint);
