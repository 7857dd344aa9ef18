#pragma once

#include <cstdint>

namespace zunk {

// The whole state of a game. Birds are not records of their own: bird n is
// the picture control ImageN together with ShotN and SpeedN.
struct GameState {
    int32_t BaseSpeed = 0;
    int32_t Paused = 0;
    int32_t Seconds = 0;
    int32_t Shot1 = 0;
    int32_t Shot2 = 0;
    int32_t Shot3 = 0;
    int32_t Missed = 0;
    int32_t Hits = 0;
    int32_t Score = 0;
    int32_t Speed1 = 0;
    int32_t Speed2 = 0;
    int32_t Speed3 = 0;
    int32_t Frame = 0;

    // The three birds follow the same rules, so the handlers reach a bird's
    // flags by its number rather than repeating each rule three times.
    int32_t& Shot(int bird) { return bird == 1 ? Shot1 : bird == 2 ? Shot2 : Shot3; }
    int32_t& Speed(int bird) { return bird == 1 ? Speed1 : bird == 2 ? Speed2 : Speed3; }
};

}  // namespace zunk
