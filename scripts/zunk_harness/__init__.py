"""Drives the real program, and programs built to be measured against it,
on a private display server, as a player or a desktop would.

Each module holds one part, so a new kind of display or launcher is one
more module beside these:

- layout: the window's caption, and where every control, label and bird
  of the window is, with its caption and hint;
- rules: the rules' numbers (from core/Tuning.h) and the frame files' names;
- paths: the source tree's folders the harness reads from;
- processes: starting, waiting for and stopping processes;
- procfs: what /proc tells of a process (processor time, resident memory,
  wake-ups, files read);
- xlib: the few libX11 calls the harness makes through ctypes;
- pictures: pixels of the screen or of a window, and what they show;
- session: the base of every display server the harness starts;
- desktop: Xvfb with openbox, driven with xdotool;
- launch: one run of a program in a fresh folder holding the frame files;
- game: the game on that desktop, and what a player does with it;
- player: shooting, pausing and reading the birds, on any display;
- suite: the options and base classes of the test scripts;
- wine: zunk.exe from its zip, under Wine on the desktop;
- sway, wayland_pointer, wayland_game: the game natively on a headless
  sway;
- icons: the window's icons as the desktop reads them;
- webhost, browser: the web page served as a static host serves it, and
  headless Chromium driven through the DevTools protocol;
- perf: the performance figures, measured (perf.measure) and reported
  (perf.report).

Test scripts find the package on PYTHONPATH (CTest and the Makefile set
it); the scripts beside it find it as their own folder's.
"""
