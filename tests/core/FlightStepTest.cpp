// The flight step: counters, escapes, moves, wing beat, pictures, landings.

#include "FakeWindow.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zunk::Game;
using zunk::test::FakeWindow;
using Ops = std::vector<std::string>;

class FlightStep : public ::testing::Test {
protected:
    // radio: 1 NOVICE, 2 HUNTER, 3 SNIPER.
    void Start(int radio = 2)
    {
        game.FormCreate();
        w.ClickRadio(radio);
        game.Button1Click();
        w.ClearLog();
    }

    static Ops DrawsIn(const Ops& ops)
    {
        Ops draws;
        std::copy_if(ops.begin(), ops.end(), std::back_inserter(draws),
            [](const std::string& op) { return op.rfind("Random(", 0) == 0; });
        return draws;
    }

    FakeWindow w;
    Game game {w};
};

TEST_F(FlightStep, FirstStepAfterStartWritesInOrder)
{
    Start();

    game.Timer1Timer();

    EXPECT_EQ(w.Writes(),
        (Ops {
            "Label1=LOOSE! = 0",
            "Label2=HIT = 0",
            "Image1.Left=580",
            "Image2.Left=579",
            "Image3.Left=583",
            "Load Image1 b1.jpg",
            "Load Image2 b4.jpg",
            "Load Image3 b2.jpg",
        }));
    EXPECT_EQ(game.State.Frame, 1);
    EXPECT_EQ(w.Top(1), 72);
}

// Two full wing beats, so the wrap from 4 back to 1 is seen: flying birds
// take their own column of "b" files, falling birds all take the same "d".
TEST_F(FlightStep, FramesFollowTheTableAndWrapAfterFour)
{
    struct Row {
        int32_t frame;
        const char* b1;
        const char* b2;
        const char* b3;
        const char* d;
    };
    const Row table[] = {
        {1, "b1.jpg", "b4.jpg", "b2.jpg", "d1.jpg"},
        {2, "b2.jpg", "b3.jpg", "b3.jpg", "d2.jpg"},
        {3, "b3.jpg", "b2.jpg", "b4.jpg", "d3.jpg"},
        {4, "b4.jpg", "b1.jpg", "b5.jpg", "d4.jpg"},
    };
    for (bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "falling" : "flying");
        FakeWindow window;
        Game g(window);
        g.FormCreate();
        g.Button1Click();
        if (falling) {
            g.Image1Click();
            g.Image2Click();
            g.Image3Click();
        }
        for (int step = 0; step < 8; ++step) {
            const Row& row = table[step % 4];
            g.Timer1Timer();
            EXPECT_EQ(g.State.Frame, row.frame);
            EXPECT_EQ(window.Picture(1), falling ? row.d : row.b1);
            EXPECT_EQ(window.Picture(2), falling ? row.d : row.b2);
            EXPECT_EQ(window.Picture(3), falling ? row.d : row.b3);
        }
    }
}

// Left 24 is on the HUNTER escape line (3 * 8) and flies on; 23 escapes.
// The escape writes Left, then Top from the first draw, then draws the
// speed, all before any bird moves; the miss shows one step later.
TEST_F(FlightStep, EscapeBelowTheLineRespawnsInOrderAndCountsAMissLate)
{
    Start();
    w.Place(1, 24, 72);
    w.Place(2, 23, 120);
    w.Script({{200, 13}, {1, 0}});

    game.Timer1Timer();

    EXPECT_EQ(w.TakeWrites(),
        (Ops {
            "Label1=LOOSE! = 0",
            "Label2=HIT = 0",
            "Image2.Left=589",
            "Random(200)",
            "Image2.Top=43",
            "Random(1)",
            "Image1.Left=15",
            "Image2.Left=581",
            "Image3.Left=583",
            "Load Image1 b1.jpg",
            "Load Image2 b4.jpg",
            "Load Image3 b2.jpg",
        }));
    EXPECT_EQ(game.State.Missed, 1);
    EXPECT_EQ(game.State.Speed2, 8);
    EXPECT_EQ(game.State.Shot2, 0);

    // Bird 1 at 15 escapes now.
    w.Script({{200, 199}, {1, 0}});
    game.Timer1Timer();
    EXPECT_EQ(w.Label(1), "LOOSE! = 1");
    EXPECT_EQ(game.State.Missed, 2);
    EXPECT_EQ(w.Top(1), 229);
}

// NewSpeed at each level: up to 3 * BaseSpeed the first draw stands; past it
// a second draw below BaseSpeed gives 2 * BaseSpeed and up. The height is
// always drawn first.
TEST_F(FlightStep, NewSpeedDrawsInOrderAndFallsBackPastThreeTimesBase)
{
    struct Row {
        int radio;
        int hits;
        int32_t first;
        int32_t second;  // -1: must not be drawn
        int32_t speed;
    };
    const Row rows[] = {
        {1, 0, 0, -1, 6},
        {1, 13, 12, -1, 18},
        {1, 13, 13, 5, 17},
        {2, 17, 16, -1, 24},
        {2, 17, 17, 0, 16},
        {3, 30, 24, -1, 36},
        {3, 30, 25, 11, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("radio " + std::to_string(row.radio) + " first draw " + std::to_string(row.first));
        FakeWindow window;
        Game g(window);
        g.FormCreate();
        window.ClickRadio(row.radio);
        g.Button1Click();
        for (int hit = 0; hit < row.hits; ++hit)
            g.Image3Click();
        window.Place(1, 0, 72);
        const int32_t base = g.State.BaseSpeed;
        Ops expected = {"Random(200)", "Random(" + std::to_string(row.hits + 1) + ")"};
        if (row.second < 0) {
            window.Script({{200, 100}, {row.hits + 1, row.first}});
        } else {
            window.Script({{200, 100}, {row.hits + 1, row.first}, {base, row.second}});
            expected.push_back("Random(" + std::to_string(base) + ")");
        }
        window.ClearLog();

        g.Timer1Timer();

        EXPECT_EQ(DrawsIn(window.Writes()), expected);
        EXPECT_EQ(g.State.Speed1, row.speed);
        EXPECT_EQ(window.Left(1), 589 - row.speed);
        EXPECT_EQ(window.Top(1), 130);
    }
}

// The ground line is ClientHeight - 70 and a bird lands only when below it;
// the window may have been resized since START. A landing writes Top from
// the first draw, then Left, then draws the speed, and costs no miss.
TEST_F(FlightStep, FallingBirdLandsBelowTheGroundLineOfTheCurrentWindow)
{
    struct Row {
        int32_t width, height, top;
        bool lands;
    };
    const Row rows[] = {
        {689, 478, 396, false},
        {689, 478, 397, true},
        {800, 300, 218, false},
        {800, 300, 219, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("height " + std::to_string(row.height) + " top " + std::to_string(row.top));
        FakeWindow window;
        Game g(window);
        g.FormCreate();
        g.Button1Click();
        g.Image3Click();
        window.Place(3, 300, row.top);
        window.Resize(row.width, row.height);
        if (row.lands)
            window.Script({{200, 0}, {2, 1}});
        window.ClearLog();

        g.Timer1Timer();

        const Ops writes = window.Writes();
        const Ops landing
            = {"Random(200)", "Image3.Top=30", "Image3.Left=" + std::to_string(row.width - 100), "Random(2)"};
        const Ops tail(writes.end() - std::min<std::ptrdiff_t>(4, std::ssize(writes)), writes.end());
        EXPECT_EQ(tail == landing, row.lands);
        EXPECT_EQ(g.State.Shot3, row.lands ? 0 : 1);
        EXPECT_EQ(window.Top(3), row.lands ? 30 : row.top + 12);
        EXPECT_EQ(g.State.Missed, 0);
        if (row.lands) {
            EXPECT_EQ(g.State.Speed3, 9);
            // Flying again from the next step.
            g.Timer1Timer();
            EXPECT_EQ(window.Left(3), row.width - 100 - 9);
            EXPECT_EQ(window.Picture(3), "b3.jpg");
        }
    }
}

// With the ground line above every respawn height, each bird, flying or
// not, is sent back at every step, and never counted as missed.
TEST_F(FlightStep, TooLowAWindowSendsEveryBirdBackWithoutAMiss)
{
    w.UseGenerator(11);
    Start();
    w.Resize(689, 99);

    for (int step = 0; step < 5; ++step) {
        game.Timer1Timer();
        for (int bird = 1; bird <= 3; ++bird)
            EXPECT_EQ(w.Left(bird), 589);
    }
    EXPECT_EQ(game.State.Missed, 0);
}

// Respawned left of the escape line, a bird escapes again at every step.
TEST_F(FlightStep, TooNarrowAWindowCostsAMissPerBirdAndStep)
{
    w.UseGenerator(5);
    w.Resize(120, 478);
    Start();

    for (int step = 1; step <= 4; ++step) {
        game.Timer1Timer();
        EXPECT_EQ(game.State.Missed, 3 * step);
        EXPECT_EQ(w.Label(1), "LOOSE! = " + std::to_string(3 * (step - 1)));
        EXPECT_EQ(w.Left(1), 20 - game.State.Speed1);
    }
}

// The hit counted, yet the bird is sent back and missed at the next step; it
// falls on from the right edge, lands there without another miss and only
// then flies. A bird hit on the line itself never costs a miss.
TEST_F(FlightStep, BirdHitAfterCrossingTheEscapeLineIsAlsoMissed)
{
    struct Row {
        int32_t left;
        int32_t misses;
        int32_t fallLeft;  // Left while falling
    };
    const Row rows[] = {{23, 1, 589}, {24, 0, 24}};
    for (const Row& row : rows) {
        SCOPED_TRACE("left " + std::to_string(row.left));
        FakeWindow window;
        window.UseGenerator(21);
        Game g(window);
        g.FormCreate();
        g.Button1Click();
        window.Place(1, row.left, 72);
        g.Image1Click();

        int steps = 0;
        while (g.State.Shot1 == 1 && steps < 60) {
            const int32_t top = window.Top(1);
            g.Timer1Timer();
            ++steps;
            if (g.State.Shot1 == 1) {
                EXPECT_EQ(window.Left(1), row.fallLeft);
                EXPECT_EQ(window.Picture(1), "d" + std::to_string(g.State.Frame) + ".jpg");
                if (steps > 1) {
                    EXPECT_EQ(window.Top(1), top + 12);
                }
            }
        }
        ASSERT_EQ(g.State.Shot1, 0) << "bird 1 never landed";
        EXPECT_EQ(window.Left(1), 589);
        EXPECT_EQ(g.State.Missed, row.misses);
        EXPECT_EQ(g.State.Hits, 1);
        EXPECT_EQ(g.State.Score, 9);

        g.Timer1Timer();
        EXPECT_EQ(window.Left(1), 589 - g.State.Speed1);
        EXPECT_EQ(g.State.Missed, row.misses);
    }
}

// A frame file that fails ends the step at its load: the counters, the
// escape, the moves and Frame stay; the later loads and every landing check
// are skipped, and the next step tries again.
TEST_F(FlightStep, FailedPictureLoadEndsTheStepThere)
{
    Start();
    game.Image3Click();
    w.Place(1, 10, 72);
    w.Place(3, 300, 400);
    w.FailLoading("b4.jpg");
    w.Script({{200, 0}, {2, 0}});
    w.ClearLog();

    EXPECT_THROW(game.Timer1Timer(), std::runtime_error);

    EXPECT_EQ(w.TakeWrites(),
        (Ops {
            "Label1=LOOSE! = 0",
            "Label2=HIT = 1",
            "Image1.Left=589",
            "Random(200)",
            "Image1.Top=30",
            "Random(2)",
            "Image1.Left=581",
            "Image2.Left=579",
            "Image3.Top=412",
            "Load Image1 b1.jpg",
            "Load Image2 b4.jpg",
        }));
    EXPECT_EQ(game.State.Missed, 1);
    EXPECT_EQ(game.State.Frame, 1);
    EXPECT_EQ(game.State.Shot3, 1) << "bird 3 is below the ground but its landing was skipped";
    EXPECT_EQ(w.Picture(1), "b1.jpg");
    EXPECT_EQ(w.Picture(2), FakeWindow::StoredPicture);
    EXPECT_EQ(w.Picture(3), FakeWindow::StoredPicture);

    w.StopFailing();
    w.Script({{200, 7}, {2, 1}});
    game.Timer1Timer();
    EXPECT_EQ(w.Label(1), "LOOSE! = 1");
    EXPECT_EQ(w.Picture(2), "b3.jpg");
    EXPECT_EQ(w.Picture(3), "d2.jpg");
    EXPECT_EQ(game.State.Shot3, 0);
    EXPECT_EQ(w.Top(3), 37);
    EXPECT_EQ(game.State.Missed, 1);
}

}  // namespace
