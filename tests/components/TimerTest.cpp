// The timer counts exactly while it has an interval, is enabled and has a
// handler; a real change restarts the count, the same value leaves it.

#include "ByName.h"
#include "Exceptions.h"
#include "FakeWidgetSet.h"
#include "TTimer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CountCase {
    const char* name;
    uint32_t interval;
    bool enabled;
    bool handler;
    bool counts;
    friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
};

class Counting : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counting, OnlyWithIntervalEnabledAndHandler)
{
    const CountCase& c = GetParam();
    TTimer timer;
    int ticks = 0;
    // The handler is set last, so in the case with everything set the count begins at that call
    // and the full interval still remains.
    timer.SetInterval(c.interval);
    timer.SetEnabled(c.enabled);
    if (c.handler)
        timer.SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_EQ(timer.Counting(), c.counts);
    EXPECT_EQ(FakeTimerOf(timer).Active(), c.counts);
    EXPECT_EQ(timer.RemainingTime(), c.counts ? static_cast<int>(c.interval) : -1);
    FakeTimerOf(timer).Advance(1000);
    // For the counting case this is 1000 / 100 = 10 ticks. The condition also keeps the cases with
    // interval 0 away from the division.
    EXPECT_EQ(ticks, c.counts ? static_cast<int>(1000 / c.interval) : 0);
}

// One case meets all three conditions, the next three each lack a single one, and the last lacks
// them all.
INSTANTIATE_TEST_SUITE_P(Timer, Counting,
    ::testing::Values(CountCase {"All", 100, true, true, true},
        CountCase {"NoInterval", 0, true, true, false}, CountCase {"Disabled", 100, false, true, false},
        CountCase {"NoHandler", 100, true, false, false}, CountCase {"NothingSet", 0, false, false, false}),
    ByName {});

TEST(Timer, TicksCallTheHandlerWithItself)
{
    TTimer timer;
    timer.SetInterval(50);
    TObject* sender = nullptr;
    int ticks = 0;
    timer.SetOnTimer([&](TObject* s) {
        sender = s;
        ++ticks;
    });
    // Stops one short of the interval, so the next single step shows that the tick comes at
    // exactly 50 and that a new full interval follows.
    FakeTimerOf(timer).Advance(49);
    EXPECT_EQ(ticks, 0);
    FakeTimerOf(timer).Advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sender, &timer);
    EXPECT_EQ(timer.RemainingTime(), 50);
}

TEST(Timer, ARealChangeRestartsAndTheSameValueKeepsTheRhythm)
{
    TTimer timer;
    timer.SetInterval(100);
    timer.SetOnTimer([](TObject*) {});
    FakeTimerPeer& fake = FakeTimerOf(timer);
    // Uses up 30 of the 100, so an undisturbed count has 70 left and a restarted one would show
    // 100.
    fake.Advance(30);
    const int starts = fake.starts;

    timer.SetInterval(100);
    timer.SetEnabled(true);
    EXPECT_EQ(timer.RemainingTime(), 70) << "the same value restarted the count";
    EXPECT_EQ(fake.starts, starts);

    // The new interval counts from its beginning: 80 remain, not 80 less the 30 already gone.
    timer.SetInterval(80);
    EXPECT_EQ(timer.RemainingTime(), 80);
    EXPECT_EQ(fake.starts, starts + 1);
    // Leaves 50 of the 80, which tells a fresh start after enabling from a count that was merely
    // paused.
    fake.Advance(30);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Counting());
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    EXPECT_EQ(timer.RemainingTime(), 80) << "enabled again, a full interval";
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Counting());
}

// The platform has no timer to give: the change that needs one fails, as
// the component's own error, and the timer stays still.
TEST(Timer, AFailingStartThrowsOutOfResources)
{
    TTimer timer;
    timer.SetInterval(100);
    // Disabled before the handler is set, so that neither call needs a platform timer and
    // SetEnabled(true) is the one that fails.
    timer.SetEnabled(false);
    timer.SetOnTimer([](TObject*) {});
    // The refuse flag is static and so shared by every fake timer. The destructor clears it
    // however the test is left, or later tests would get no timers either.
    struct Refusing {
        Refusing() { FakeTimerPeer::refuse = true; }
        ~Refusing() { FakeTimerPeer::refuse = false; }
    } refusing;
    try {
        timer.SetEnabled(true);
        ADD_FAILURE() << "started without a timer";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Not enough timers available");
    }
    // The failed start leaves the two apart: Enabled keeps the value that was asked for, while
    // nothing counts.
    EXPECT_FALSE(timer.Counting());
    EXPECT_TRUE(timer.Enabled());
}

}  // namespace
