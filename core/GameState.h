#pragma once

#include "Controls.h"

#include <array>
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
    // flags by its number rather than repeating each rule three times. A
    // number that is no bird throws std::out_of_range.
    int32_t& Shot(int bird)
    {
        std::array<int32_t*, 3> shots {&Shot1, &Shot2, &Shot3};
        return *ByNumber(shots, bird, "bird ");
    }
    int32_t& Speed(int bird)
    {
        std::array<int32_t*, 3> speeds {&Speed1, &Speed2, &Speed3};
        return *ByNumber(speeds, bird, "bird ");
    }
};

}  // namespace zunk
