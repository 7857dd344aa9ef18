// The program's loop in the page (Bridge.h): the timers, the posted calls
// and the error box, each calling the program back from a task of the
// browser's own.
"use strict";

var LibraryZunkLoop = {
  dom_timer_start__deps: ["$callUserCallback"],
  dom_timer_start: function (owner, interval) {
    return setInterval(function () {
      callUserCallback(function () { _zunk_dom_tick(owner); });
    }, interval);
  },

  dom_timer_stop: function (timer) {
    clearInterval(timer);
  },

  dom_post__deps: ["$callUserCallback"],
  dom_post: function (call) {
    setTimeout(function () {
      callUserCallback(function () { _zunk_dom_posted(call); });
    }, 0);
  },

  // The modal box: the program goes on under it, its timers too, and hears
  // when the player has closed it (OK, Enter or Esc).
  dom_box__deps: ["$callUserCallback", "$ZDHint"],
  dom_box: function (caption, text, closed) {
    var title = UTF8ToString(caption);
    var message = UTF8ToString(text);
    ZDHint.hide();
    var dialog = document.createElement("dialog");
    dialog.className = "box";
    var heading = document.createElement("h2");
    heading.className = "caption";
    heading.textContent = title;
    var paragraph = document.createElement("p");
    paragraph.className = "text";
    paragraph.textContent = message;
    var form = document.createElement("form");
    form.method = "dialog";
    var ok = document.createElement("button");
    ok.className = "ok";
    ok.autofocus = true;
    ok.textContent = "OK";
    form.appendChild(ok);
    dialog.appendChild(heading);
    dialog.appendChild(paragraph);
    dialog.appendChild(form);
    // As in a desktop's message box, Enter answers OK wherever the
    // keyboard is in the box: a click behind it leaves it on the dialog.
    dialog.addEventListener("keydown", function (event) {
      if (event.key === "Enter" && !event.repeat && !event.altKey) {
        event.preventDefault();
        dialog.close();
      }
    });
    dialog.addEventListener("close", function () {
      dialog.remove();
      callUserCallback(function () { _zunk_dom_posted(closed); });
    });
    document.body.appendChild(dialog);
    dialog.showModal();
  },
};

mergeInto(LibraryManager.library, LibraryZunkLoop);
