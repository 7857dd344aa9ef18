/*
 * Reduces a Unix time to its offset within the UTC day.
 */
#include "Random.h"

namespace zunk {

uint32_t MillisecondsSinceMidnightUtc(int64_t unixMilliseconds)
{
    constexpr int64_t day = 24LL * 60 * 60 * 1000;
    int64_t ms = unixMilliseconds % day;
    // Before 1970 the remainder is negative: -1 becomes 86,399,999.
    if (ms < 0)
        ms += day;
    return static_cast<uint32_t>(ms);
}

}  // namespace zunk
