// The page's side of the controls (Bridge.h): the elements, their events,
// the windows and the announcements. Each element is known to the program
// by a handle and knows the C++ object it stands for; its events call back
// through the program's exported entry points, always from
// callUserCallback, which keeps a failure or the program's end from
// escaping into the browser.
"use strict";

var LibraryZunkDom = {
  $ZD__deps: ["$callUserCallback", "$ZDHint"],
  $ZD: {
    elements: [null],
    forms: 0,
    pendingFocus: null,
    paintQueue: [],
    paintPending: false,
    firstFrame: false,
    measurer: null,

    call: function (body) {
      callUserCallback(body);
    },

    add: function (element, owner) {
      element.zunkOwner = owner;
      element.zunkWidth = 0;
      element.zunkHeight = 0;
      if (!element.zunkFocus)
        element.zunkFocus = element;
      ZD.elements.push(element);
      return ZD.elements.length - 1;
    },

    // A drawn control's click: a plain left press arms it (and takes the
    // pointer until its release), the release clicks only inside the
    // control where it stands at that moment. A double-click's second press
    // never clicks.
    drawn: function (element) {
      element.zunkPointer = null;
      element.addEventListener("pointerdown", function (event) {
        if (event.button !== 0 || element.zunkDisabled || element.zunkPointer !== null)
          return;
        element.zunkPointer = event.pointerId;
        try {
          element.setPointerCapture(event.pointerId);
        } catch (e) {
          // A pointer that has already gone is released all the same.
        }
        // A mouse's press waits for its mousedown, which counts the clicks.
        if (event.pointerType === "mouse")
          element.zunkMousePress = true;
        else
          ZD.call(function () { _zunk_dom_press(element.zunkOwner, 0); });
      });
      element.addEventListener("mousedown", function (event) {
        if (!element.zunkMousePress || event.button !== 0)
          return;
        element.zunkMousePress = false;
        var second = event.detail >= 2;
        ZD.call(function () { _zunk_dom_press(element.zunkOwner, second ? 1 : 0); });
      });
      element.addEventListener("pointerup", function (event) {
        if (event.pointerId !== element.zunkPointer)
          return;
        element.zunkPointer = null;
        var bounds = element.getBoundingClientRect();
        var x = -1;
        var y = -1;
        if (bounds.width > 0 && bounds.height > 0) {
          x = Math.floor((event.clientX - bounds.left) * element.zunkWidth / bounds.width);
          y = Math.floor((event.clientY - bounds.top) * element.zunkHeight / bounds.height);
        }
        ZD.call(function () { _zunk_dom_release(element.zunkOwner, x, y); });
      });
      function lost(event) {
        if (event.pointerId !== element.zunkPointer)
          return;
        element.zunkPointer = null;
        ZD.call(function () { _zunk_dom_blocked(element.zunkOwner); });
      }
      element.addEventListener("pointercancel", lost);
      element.addEventListener("lostpointercapture", lost);
    },

    announce: function (text) {
      var region = document.getElementById("announce");
      if (region)
        region.textContent = text;
    },

    // Painted once the handler that asked has returned, so that a picture
    // that fails is reported after it, and before the browser next draws,
    // with no frame callback of its own at every step.
    paintLater: function (handle) {
      var element = ZD.elements[handle];
      if (!element || element.zunkPaintQueued)
        return;
      element.zunkPaintQueued = true;
      ZD.paintQueue.push(element);
      if (!ZD.paintPending) {
        ZD.paintPending = true;
        queueMicrotask(ZD.paint);
      }
    },

    paint: function () {
      var queue = ZD.paintQueue;
      ZD.paintQueue = [];
      ZD.paintPending = false;
      queue.forEach(function (element) {
        element.zunkPaintQueued = false;
        if (element.zunkOwner)
          ZD.call(function () { _zunk_dom_paint(element.zunkOwner); });
      });
    },
  },

  dom_element: function (kind, owner) {
    var element;
    if (kind === 0) {
      // A window on a column of the pictures it has shown, each drawn once
      // into a canvas of its own: showing one again moves the column, which
      // the compositor does alone.
      element = document.createElement("div");
      element.className = "picture";
      element.setAttribute("role", "img");
      element.zunkStrip = document.createElement("div");
      element.zunkStrip.className = "strip";
      element.zunkStrip.setAttribute("aria-hidden", "true");
      element.zunkStrip.hidden = true;
      element.appendChild(element.zunkStrip);
      ZD.drawn(element);
    } else if (kind === 1) {
      element = document.createElement("span");
      element.className = "label";
      ZD.drawn(element);
    } else if (kind === 2) {
      element = document.createElement("button");
      element.type = "button";
      element.className = "button";
      element.addEventListener("click", function () {
        ZD.call(function () { _zunk_dom_click(element.zunkOwner); });
      });
    } else {
      element = document.createElement("label");
      element.className = "radio";
      var input = document.createElement("input");
      input.type = "radio";
      element.appendChild(input);
      element.appendChild(document.createElement("span"));
      element.zunkFocus = input;
      input.addEventListener("change", function () {
        ZD.call(function () { _zunk_dom_toggled(element.zunkOwner); });
      });
      input.addEventListener("click", function () {
        ZD.call(function () { _zunk_dom_click(element.zunkOwner); });
      });
    }
    return ZD.add(element, owner);
  },

  dom_remove: function (handle) {
    var element = ZD.elements[handle];
    if (!element)
      return;
    element.zunkOwner = 0;
    element.remove();
    ZD.elements[handle] = null;
  },

  // Only what changed is written: a bird's step is a new place alone. A
  // picture that moves once it has a place becomes a layer of its own, so
  // its later steps cost the compositor alone; one that stays (the
  // landscape) is painted with the window, as anything above it is.
  dom_bounds: function (handle, left, top, width, height) {
    var element = ZD.elements[handle];
    var place = "translate(" + left + "px, " + top + "px)";
    if (element.zunkPlace !== place) {
      if (element.zunkPlace !== undefined && element.zunkStrip && !element.zunkMoving) {
        element.zunkMoving = true;
        element.classList.add("moving");
      }
      element.zunkPlace = place;
      element.style.transform = place;
    }
    if (element.zunkWidth !== width || element.zunkHeight !== height || element.zunkSized !== true) {
      element.zunkSized = true;
      element.zunkWidth = width;
      element.zunkHeight = height;
      element.style.width = width + "px";
      element.style.height = height + "px";
      if (element.classList.contains("label"))
        element.style.lineHeight = height + "px";
    }
  },

  dom_visible: function (handle, visible) {
    ZD.elements[handle].hidden = !visible;
  },

  dom_enabled: function (handle, enabled) {
    var element = ZD.elements[handle];
    element.zunkDisabled = !enabled;
    element.classList.toggle("disabled", !enabled);
    if (element.zunkFocus.tagName === "BUTTON" || element.zunkFocus.tagName === "INPUT")
      element.zunkFocus.disabled = !enabled;
  },

  dom_text: function (handle, text, announce) {
    var element = ZD.elements[handle];
    var value = UTF8ToString(text);
    var holder = element.zunkFocus !== element ? element.lastChild : element;
    holder.textContent = value;
    // The texts a window is built with are no news.
    if (announce && element.closest(".form:not([hidden])"))
      ZD.announce(value);
  },

  dom_font: function (handle, font, color) {
    var element = ZD.elements[handle];
    element.style.font = UTF8ToString(font);
    element.style.color = UTF8ToString(color);
    // The font's shorthand resets the line's height, which is the label's.
    if (element.classList.contains("label"))
      element.style.lineHeight = element.zunkHeight + "px";
  },

  dom_background: function (handle, color) {
    ZD.elements[handle].style.backgroundColor = UTF8ToString(color) || "transparent";
  },

  dom_cross: function (handle, cross) {
    ZD.elements[handle].classList.toggle("cross", !!cross);
  },

  dom_hint: function (handle, hint) {
    var element = ZD.elements[handle];
    var text = UTF8ToString(hint);
    if (text)
      element.zunkFocus.setAttribute("aria-description", text);
    else
      element.zunkFocus.removeAttribute("aria-description");
  },

  dom_name: function (handle, name) {
    var element = ZD.elements[handle];
    var text = UTF8ToString(name);
    element.setAttribute("aria-label", text);
  },

  dom_paint_later: function (handle) {
    ZD.paintLater(handle);
  },

  dom_picture: function (handle, slot, rgba, width, height, stretch) {
    var element = ZD.elements[handle];
    var strip = element.zunkStrip;
    while (strip.children.length <= slot)
      strip.appendChild(document.createElement("canvas"));
    var canvas = strip.children[slot];
    var canvasWidth = stretch ? width : element.zunkWidth;
    var canvasHeight = stretch ? height : element.zunkHeight;
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
    }
    // Opaque, as a JPEG picture is, and drawn by the processor: such a
    // canvas is painted into its column's layer like an image, rather than
    // standing as a layer of its own above the window.
    var context = canvas.getContext("2d", {alpha: false, willReadFrequently: true});
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (width > 0 && height > 0) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
    }
  },

  // Shows the picture drawn in that slot; -1 shows none.
  dom_show_picture: function (handle, slot) {
    var element = ZD.elements[handle];
    var strip = element.zunkStrip;
    if (strip.hidden !== slot < 0)
      strip.hidden = slot < 0;
    if (slot >= 0 && strip.zunkSlot !== slot) {
      strip.style.transform = slot ? "translateY(" + -100 * slot + "%)" : "";
      strip.zunkSlot = slot;
    }
  },

  // Forgets the pictures drawn: they were cut to a size the control has no more.
  dom_clear_pictures: function (handle) {
    var strip = ZD.elements[handle].zunkStrip;
    strip.replaceChildren();
    strip.hidden = true;
    strip.zunkSlot = 0;
    strip.style.transform = "";
  },

  dom_measure: function (font, text, extent) {
    var context = ZD.measurer || document.createElement("canvas").getContext("2d");
    ZD.measurer = context;
    context.font = UTF8ToString(font);
    var metrics = context.measureText(UTF8ToString(text));
    var line = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    if (!(line > 0))
      line = 1.2 * parseFloat(/(\d+(\.\d+)?)px/.exec(context.font)[1]);
    HEAP32[extent >> 2] = Math.ceil(metrics.width);
    HEAP32[(extent >> 2) + 1] = Math.ceil(line);
  },

  dom_focused: function (handle) {
    return document.activeElement === ZD.elements[handle].zunkFocus ? 1 : 0;
  },

  // A control of a window not yet shown takes the focus when it shows.
  dom_focus: function (handle) {
    var target = ZD.elements[handle].zunkFocus;
    target.focus({ preventScroll: true });
    ZD.pendingFocus = document.activeElement === target ? null : target;
  },

  dom_tab_index: function (handle, index) {
    ZD.elements[handle].zunkFocus.tabIndex = index;
  },

  dom_checked: function (handle) {
    return ZD.elements[handle].zunkFocus.checked ? 1 : 0;
  },

  dom_check: function (handle) {
    ZD.elements[handle].zunkFocus.checked = true;
  },

  dom_form: function (owner) {
    ZDHint.init();
    var form = document.createElement("div");
    form.className = "form";
    form.setAttribute("role", "group");
    form.hidden = true;
    form.zunkControls = 0;
    form.zunkRadioName = "levels-" + ++ZD.forms;
    ZDHint.watch(form);
    // Only windowed controls take the focus; a press anywhere else leaves
    // it where it is.
    form.addEventListener("mousedown", function (event) {
      if (!event.target.closest(".button, .radio"))
        event.preventDefault();
    });
    (document.getElementById("game") || document.body).appendChild(form);
    return ZD.add(form, owner);
  },

  // Drawn controls stack in creation order beneath every windowed control.
  dom_form_insert: function (formHandle, handle, windowed) {
    var form = ZD.elements[formHandle];
    var element = ZD.elements[handle];
    element.dataset.control = String(form.zunkControls++);
    if (element.classList.contains("radio"))
      element.zunkFocus.name = form.zunkRadioName;
    var firstWindowed = windowed ? null : form.querySelector(":scope > .button, :scope > .radio");
    form.insertBefore(element, firstWindowed);
  },

  dom_form_caption: function (handle, caption) {
    ZD.elements[handle].setAttribute("aria-label", UTF8ToString(caption));
  },

  dom_form_size: function (handle, width, height) {
    var form = ZD.elements[handle];
    form.style.width = width + "px";
    form.style.height = height + "px";
  },

  dom_form_cross: function (handle, cross) {
    ZD.elements[handle].classList.toggle("cross", !!cross);
  },

  dom_form_show: function (handle) {
    ZD.elements[handle].hidden = false;
    if (ZD.pendingFocus) {
      ZD.pendingFocus.focus({ preventScroll: true });
      ZD.pendingFocus = null;
    }
    var game = document.getElementById("game");
    if (game)
      game.dataset.state = "running";
    if (!ZD.firstFrame) {
      ZD.firstFrame = true;
      requestAnimationFrame(function () {
        document.body.dataset.firstFrame = String(performance.now());
      });
    }
  },

  dom_form_hide: function (handle) {
    ZD.elements[handle].hidden = true;
  },

};

autoAddDeps(LibraryZunkDom, "$ZD");
mergeInto(LibraryManager.library, LibraryZunkDom);
