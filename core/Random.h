#pragma once

#include <cstdint>

namespace zunk {

// The game's one random generator: a 32-bit linear congruential generator
// whose top bits scale a draw into [0, n). Deterministic for a given seed,
// so tests can replay a game.
class RandomGenerator {
public:
    void Seed(uint32_t seed) { state_ = seed; }
    uint32_t State() const { return state_; }

    int32_t Below(int32_t n)
    {
        state_ = state_ * 134775813u + 1u;
        if (n <= 0)
            return 0;
        return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
    }

private:
    uint32_t state_ = 0;
};

// Milliseconds since midnight, universal time: the seed Randomize uses.
uint32_t MillisecondsSinceMidnightUtc(int64_t unixMilliseconds);

}  // namespace zunk
