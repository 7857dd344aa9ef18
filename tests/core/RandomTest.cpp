// The game's one random generator, by its contract: where its draws fall,
// how it moves on, how evenly it spreads them, and the seed it starts from.

#include "Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(RandomGenerator, DrawsStayBelowTheLimitAndReachEveryValue)
{
    zunk::RandomGenerator rng;
    rng.Seed(12345);
    for (int32_t n : {1, 2, 3, 7, 200}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t r = rng.Below(n);
            ASSERT_GE(r, 0) << "n " << n;
            ASSERT_LT(r, n) << "n " << n;
            seen.insert(r);
        }
        EXPECT_EQ(std::ssize(seen), n) << "n " << n;
    }
    for (int i = 0; i < 2000; ++i) {
        const int32_t r = rng.Below(INT32_MAX);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, INT32_MAX);
    }
}

// Each draw moves the generator on by one step whatever its limit, and a
// limit of 0 (a respawn at BaseSpeed 0) still draws, giving 0: so it shifts
// every draw after it, as any other draw does.
TEST(RandomGenerator, EveryDrawMovesOnOneStepWhateverItsLimit)
{
    constexpr uint32_t Seed = 99;
    constexpr int Draws = 40;
    zunk::RandomGenerator steps;
    steps.Seed(Seed);
    std::vector<uint32_t> states {steps.State()};
    for (int i = 0; i < Draws; ++i) {
        steps.Below(1);
        states.push_back(steps.State());
    }
    EXPECT_EQ(std::set<uint32_t>(states.begin(), states.end()).size(), states.size())
        << "the generator must move on at every draw";

    const std::vector<int32_t> limits[] = {{0}, {-7}, {2}, {200}, {INT32_MAX}, {0, 5, 0, 200, INT32_MAX, 1}};
    for (const std::vector<int32_t>& cycle : limits) {
        zunk::RandomGenerator rng;
        rng.Seed(Seed);
        for (int i = 0; i < Draws; ++i) {
            const int32_t limit = cycle[static_cast<size_t>(i) % cycle.size()];
            const int32_t r = rng.Below(limit);
            if (limit <= 0) {
                ASSERT_EQ(r, 0) << "limit " << limit;
            }
            ASSERT_EQ(rng.State(), states[static_cast<size_t>(i) + 1]) << "draw " << i << ", limit " << limit;
        }
    }
}

// The 0.1 % point of the chi-squared distribution with this many degrees of
// freedom (Wilson and Hilferty's approximation).
double ChiSquaredBound(int freedom)
{
    const double k = freedom;
    const double z = 3.0902;
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

double ChiSquared(const std::vector<int>& counts, double expected)
{
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

// Each value as often as any other, and so each pair of successive draws:
// a bias, or a pattern that repeats from draw to draw (as low bits of this
// kind of generator have), lies far past the bound.
TEST(RandomGenerator, DrawsSpreadEvenly)
{
    constexpr int PerCell = 1000;
    for (uint32_t seed : {1u, 2024u, 4'000'000'000u}) {
        for (int32_t n : {2, 7, 200}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", limit " + std::to_string(n));
            zunk::RandomGenerator rng;
            rng.Seed(seed);
            std::vector<int> values(static_cast<size_t>(n));
            for (int i = 0; i < PerCell * n; ++i)
                ++values[static_cast<size_t>(rng.Below(n))];
            EXPECT_LT(ChiSquared(values, PerCell), ChiSquaredBound(n - 1));

            if (n > 7)
                continue;
            std::vector<int> pairs(static_cast<size_t>(n * n));
            for (int i = 0; i < PerCell * n * n; ++i) {
                const int32_t first = rng.Below(n);
                ++pairs[static_cast<size_t>(first * n + rng.Below(n))];
            }
            EXPECT_LT(ChiSquared(pairs, PerCell), ChiSquaredBound(n * n - 1)) << "pairs";
        }
    }
}

TEST(RandomGenerator, MillisecondsSinceMidnightUtc)
{
    constexpr int64_t day = 86'400'000;
    struct Row {
        int64_t unixMs;
        uint32_t expected;
    };
    const Row rows[] = {
        {0, 0},
        {day - 1, day - 1},
        {day, 0},
        {1'700'000'000'000, 80'000'000},  // 2023-11-14 22:13:20
        {-1, day - 1},
        {-3'600'000, 82'800'000},  // 1969-12-31 23:00:00
        {-day, 0},
        {-day - 1, day - 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(zunk::MillisecondsSinceMidnightUtc(row.unixMs), row.expected) << row.unixMs;
}

}  // namespace
