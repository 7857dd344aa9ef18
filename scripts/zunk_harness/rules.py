"""The rules' numbers the harness checks the game against, and the frame
files the game reads, from core/Tuning.h: the same header the game is
built from, so that a number changed there changes the tests with it.

Only plain definitions are read (`constexpr int32_t Name = VALUE;` on one
line, VALUE an integer or a sum of integers and earlier names); a name the
harness asks for that the header does not define so fails at import.
"""

import os
import re

from .paths import ROOT

TUNING_H = os.path.join(ROOT, "core", "Tuning.h")

_DEFINITION = re.compile(r"^\s*constexpr\s+(?:std::)?int32_t\s+(\w+)\s*=\s*([^;]+);", re.M)
_TERM = re.compile(r"\s*([+-]?)\s*(\w+)\s*")


def read_tuning(path=TUNING_H):
    """{name: value} of the header's plain integer definitions."""
    with open(path) as f:
        text = f.read()
    numbers = {}
    for name, expression in _DEFINITION.findall(text):
        total, at = 0, 0
        while at < len(expression):
            term = _TERM.match(expression, at)
            if not term or term.end() == at:
                break
            sign, word = term.groups()
            value = int(word) if word.isdigit() else numbers.get(word)
            if value is None:
                break
            total += -value if sign == "-" else value
            at = term.end()
        else:
            numbers[name] = total
    return numbers


_NUMBERS = read_tuning()


def number(name):
    try:
        return _NUMBERS[name]
    except KeyError:
        raise LookupError("%s defines no plain number %s" % (TUNING_H, name)) from None


# Bird 3 as the harness counts the birds (0..2, layout.BIRDS): it flies
# slowest at START, so the suites aim at it.
BIRD3 = 2

# Each level's base speed, by its radio button (layout.CONTROLS), and every
# bird's speed at START off it, in pixels a flight step.
BASE_SPEEDS = {"novice": number("NoviceSpeed"), "hunter": number("HunterSpeed"),
               "sniper": number("SniperSpeed")}
START_OFFSETS = (number("Bird1StartOffset"), number("Bird2StartOffset"), number("Bird3StartOffset"))


def start_speeds(level):
    """The three birds' speeds at START at a level."""
    return tuple(BASE_SPEEDS[level] + offset for offset in START_OFFSETS)


HUNTER_SPEEDS = start_speeds("hunter")  # the level checked at start
SNIPER_SPEEDS = start_speeds("sniper")

# A bird sent back enters this far left of the right edge; one this close to
# the bottom edge has landed.
REENTRY_FROM_RIGHT = number("ReentryFromRight")
GROUND_MARGIN = number("GroundMargin")

FLIGHT_STEP_MS = number("FlightStepMs")
CLOCK_TICK_MS = number("ClockTickMs")
GAME_SECONDS = number("GameSeconds")  # clock ticks
STEPS_PER_SECOND = 1000 // FLIGHT_STEP_MS
STEPS_PER_TICK = CLOCK_TICK_MS // FLIGHT_STEP_MS  # flight steps to a clock tick

# The frame files: flight pictures b*.jpg, fall pictures d*.jpg, numbered as
# core/Game.cpp picks them (bird 1 shows the frame, bird 2 the mirrored one,
# bird 3 the frame ahead; a falling bird the frame itself).
_FRAMES = range(number("FirstFrame"), number("LastFrame") + 1)
_FLIGHT_PICTURES = sorted(set(_FRAMES) | {number("MirrorFrame") - f for f in _FRAMES}
                          | {f + number("Bird3FrameLead") for f in _FRAMES})
FLIGHT_FRAME_NAMES = tuple("b%d.jpg" % n for n in _FLIGHT_PICTURES)
FALL_FRAME_NAMES = tuple("d%d.jpg" % n for n in _FRAMES)
FRAME_NAMES = FLIGHT_FRAME_NAMES + FALL_FRAME_NAMES
