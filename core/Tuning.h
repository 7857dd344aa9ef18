#pragma once

#include <cstdint>

namespace zunk {

// Every number the rules play by. Speeds and distances are in pixels, per
// flight step where they are speeds.

// The level's base speed.
constexpr int32_t NoviceSpeed = 6;
constexpr int32_t HunterSpeed = 8;
constexpr int32_t SniperSpeed = 12;

// Each bird's speed at START, off the base: the three never fly abreast.
constexpr int32_t Bird1StartOffset = +1;
constexpr int32_t Bird2StartOffset = +2;
constexpr int32_t Bird3StartOffset = -2;

// A bird sent back enters this far left of the window's right edge.
constexpr int32_t ReentryFromRight = 100;
// ... at a height from ReentryTop to ReentryTop + ReentryHeights - 1.
constexpr int32_t ReentryTop = 30;
constexpr int32_t ReentryHeights = 200;

// A bird left of this many times the base speed has escaped.
constexpr int32_t EscapeFactor = 3;
// A bird lower than this above the window's bottom edge has landed.
constexpr int32_t GroundMargin = 70;
// How far a falling bird drops in a step.
constexpr int32_t FallPerStep = 12;

// A new bird flies at the base speed plus a draw that grows with the hits,
// up to this many times the base...
constexpr int32_t SpeedCapFactor = 3;
// ... and a draw past that falls back to this many times the base plus a
// draw below the base.
constexpr int32_t FallbackFactor = 2;

// The wing beat runs FirstFrame to LastFrame and round again.
constexpr int32_t FirstFrame = 1;
constexpr int32_t LastFrame = 4;
// Bird 2 flaps backwards: at frame f it shows flight picture MirrorFrame - f.
constexpr int32_t MirrorFrame = LastFrame + 1;
// Bird 3 flaps this many frames ahead of bird 1, so it alone shows the last
// flight picture.
constexpr int32_t Bird3FrameLead = 1;

// The flight step and the clock's tick, in milliseconds: the birds move ten
// times a second, and the clock counts whole seconds.
constexpr int32_t FlightStepMs = 100;
constexpr int32_t ClockTickMs = 1000;
// A game lasts this many clock ticks.
constexpr int32_t GameSeconds = 60;
constexpr int32_t SecondsPerMinute = 60;
// The clock shows seconds two digits wide: below this, with a leading 0.
constexpr int32_t TwoDigits = 10;
// Points the verdict takes off for every bird that escaped.
constexpr int32_t MissPenalty = 10;

}  // namespace zunk
