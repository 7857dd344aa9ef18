// Shots and score, the game clock and the verdict, and a whole game played
// through the handlers alone.

#include "FakeWindow.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zunk::Game;
using zunk::test::FakeWindow;
using Ops = std::vector<std::string>;

const std::string GoodHunt = "Хорошая охота! Ваши очки = ";
const std::string BadHunt = "Плохая  охота! Ваши очки = ";

void Shoot(Game& game, int bird)
{
    if (bird == 1)
        game.Image1Click();
    else if (bird == 2)
        game.Image2Click();
    else
        game.Image3Click();
}

// What the last tick of a game writes, in order, for a given verdict.
Ops EndWrites(const std::string& clock, const std::string& verdict)
{
    return {
        "Label4=" + clock,
        "RadioButton1.Visible=1",
        "RadioButton2.Visible=1",
        "RadioButton3.Visible=1",
        "RadioButton2.Checked=1",
        "Timer2.Enabled=0",
        "Label3=" + verdict,
        "Timer1.Enabled=0",
    };
}

// A shot works the same in every state of the game: it scores the bird's
// current speed (again when the bird already falls), rewrites only the score
// label and marks the bird falling. A verdict already written stays.
TEST(Shots, ScoreTheCurrentSpeedInEveryState)
{
    struct Row {
        const char* state;
        std::function<void(Game&)> reach;
        int32_t speed2;
    };
    const Row rows[] = {
        {"before the first START", [](Game&) {}, 0},
        {"running", [](Game& g) { g.Button1Click(); }, 10},
        {"paused",
            [](Game& g) {
                g.Button1Click();
                g.Button2Click();
            },
            10},
        {"after the end",
            [](Game& g) {
                g.Button1Click();
                for (int tick = 0; tick < 60; ++tick)
                    g.Timer2Timer();
            },
            10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        FakeWindow w;
        Game g(w);
        g.FormCreate();
        row.reach(g);
        const std::string verdict = w.Label(3);
        w.ClearLog();

        g.Image2Click();
        EXPECT_EQ(w.TakeWrites(), (Ops {"Label5=SCORES=" + std::to_string(row.speed2)}));
        g.Image2Click();
        EXPECT_EQ(w.TakeWrites(), (Ops {"Label5=SCORES=" + std::to_string(2 * row.speed2)}));

        EXPECT_EQ(g.State.Score, 2 * row.speed2);
        EXPECT_EQ(g.State.Hits, 2);
        EXPECT_EQ(g.State.Shot2, 1);
        EXPECT_EQ(g.State.Shot1 + g.State.Shot3, 0);
        EXPECT_EQ(w.Label(3), verdict);

        // The next START clears the shot but leaves the label to the next hit.
        g.Button1Click();
        EXPECT_EQ(g.State.Score, 0);
        EXPECT_EQ(g.State.Hits, 0);
        EXPECT_EQ(g.State.Shot2, 0);
        EXPECT_EQ(w.Label(5), "SCORES=" + std::to_string(2 * row.speed2));
    }
}

TEST(Shots, BirdHitDuringAPauseFallsOnceResumed)
{
    FakeWindow w;
    Game g(w);
    g.FormCreate();
    g.Button1Click();
    g.Timer1Timer();
    g.Button2Click();
    g.Image1Click();
    g.Button2Click();

    g.Timer1Timer();

    EXPECT_EQ(w.Left(1), 580);
    EXPECT_EQ(w.Top(1), 84);
    EXPECT_EQ(w.Picture(1), "d2.jpg");
}

// Between the first and the last tick only the countdown changes; it reads
// "0:" above 9 seconds left and "0:0" from 9 down, never "1:00".
TEST(GameClock, CountsDownSixtyTicksAndEndsTheGameInOrder)
{
    FakeWindow w;
    Game g(w);
    g.FormCreate();
    w.ClickRadio(3);
    g.Button1Click();
    w.ClearLog();

    std::vector<std::string> shown;
    for (int tick = 1; tick < 60; ++tick) {
        g.Timer2Timer();
        const Ops writes = w.TakeWrites();
        ASSERT_EQ(writes.size(), 1u) << "tick " << tick;
        ASSERT_EQ(writes[0].rfind("Label4=", 0), 0u) << writes[0];
        shown.push_back(w.Label(4));
        EXPECT_EQ(shown.back().size(), 4u) << shown.back();
        EXPECT_NE(shown.back(), "1:00");
    }
    EXPECT_EQ(shown[0], "0:59");
    EXPECT_EQ(shown[48], "0:11");
    EXPECT_EQ(shown[49], "0:10");
    EXPECT_EQ(shown[50], "0:09");
    EXPECT_EQ(shown[58], "0:01");
    EXPECT_TRUE(w.TimerEnabled(1));
    EXPECT_TRUE(w.TimerEnabled(2));

    g.Timer2Timer();

    EXPECT_EQ(w.Writes(), EndWrites("0:00", BadHunt + "0  "));
    EXPECT_EQ(g.State.Seconds, 60);
    EXPECT_EQ(g.State.Paused, 0);
    EXPECT_TRUE(w.RadioChecked(2));
    EXPECT_FALSE(w.RadioChecked(3));
}

// Minutes and two-digit seconds from the seconds left, so a longer game
// would read right; past the end the old "0:0" form with the negative count.
TEST(GameClock, TextFromTheSecondsLeft)
{
    struct Row {
        int32_t left;
        const char* text;
    };
    const Row rows[] = {
        {59, "0:59"},
        {10, "0:10"},
        {9, "0:09"},
        {0, "0:00"},
        {60, "1:00"},
        {100, "1:40"},
        {605, "10:05"},
        {-1, "0:0-1"},
        {-2, "0:0-2"},
        {-10, "0:0-10"},
        {-75, "0:0-75"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Game::ClockText(row.left), row.text) << row.left;
}

// Final = Score - 10 * Missed; above 0 a good hunt, else a bad one, the
// number with its sign and two trailing spaces. The last escape is counted
// though the missed label never showed it.
TEST(GameClock, VerdictFromScoreLessTenPerMiss)
{
    struct Row {
        std::vector<int> shots;  // birds, at NOVICE speeds 7, 8, 4
        int misses;
        std::string verdict;
    };
    const Row rows[] = {
        {{2, 2, 3}, 1, GoodHunt + "10  "},
        {{1, 1, 1}, 2, GoodHunt + "1  "},
        {{2, 2, 3}, 2, BadHunt + "0  "},
        {{}, 0, BadHunt + "0  "},
        {{2, 2, 3}, 5, BadHunt + "-30  "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.verdict);
        FakeWindow w;
        w.UseGenerator(17);
        Game g(w);
        g.FormCreate();
        w.ClickRadio(1);
        g.Button1Click();
        for (int bird : row.shots)
            Shoot(g, bird);
        for (int miss = 0; miss < row.misses; ++miss) {
            w.Place(1, 0, w.Top(1));
            g.Timer1Timer();
        }
        ASSERT_EQ(g.State.Missed, row.misses);
        for (int tick = 1; tick < 60; ++tick)
            g.Timer2Timer();
        w.ClearLog();

        g.Timer2Timer();

        EXPECT_EQ(w.Writes(), EndWrites("0:00", row.verdict));
        if (row.misses > 0) {
            EXPECT_EQ(w.Label(1), "LOOSE! = " + std::to_string(row.misses - 1));
        }
    }
}

// The end leaves Paused at 0, so PAUSE twice runs the finished game on: the
// birds fly for a second, then the clock reads "0:0-1" and a second verdict
// counts the shot made after the first.
TEST(GameClock, PauseTwiceAfterTheEndEndsTheGameAgain)
{
    FakeWindow w;
    w.UseGenerator(8);
    Game g(w);
    g.FormCreate();
    w.ClickRadio(1);
    g.Button1Click();
    g.Image2Click();
    for (int tick = 0; tick < 60; ++tick)
        g.Timer2Timer();
    ASSERT_EQ(w.Label(3), GoodHunt + "8  ");
    g.Image1Click();
    EXPECT_EQ(w.Label(3), GoodHunt + "8  ");

    g.Button2Click();
    g.Button2Click();
    EXPECT_TRUE(w.TimerEnabled(1));
    EXPECT_TRUE(w.TimerEnabled(2));
    for (int step = 0; step < 10; ++step)
        g.Timer1Timer();
    EXPECT_EQ(w.Left(3), 589 - 10 * 4);
    w.ClearLog();

    g.Timer2Timer();

    EXPECT_EQ(w.Writes(), EndWrites("0:0-1", GoodHunt + "15  "));
    EXPECT_EQ(g.State.Seconds, 61);
}

// START, then a clock tick after every tenth flight step, with shots between
// them: the rules meet here the way the timers run them.
TEST(WholeGame, PlayedThroughTheHandlersAlone)
{
    FakeWindow w;
    w.UseGenerator(20240601);
    Game g(w);
    g.FormCreate();
    g.Button1Click();
    zunk::GameState& s = g.State;
    ASSERT_EQ(s.BaseSpeed, 8);
    int steps = 0;
    auto step = [&] {
        g.Timer1Timer();
        if (++steps % 10 == 0)
            g.Timer2Timer();
    };

    step();
    EXPECT_EQ(w.Left(1), 580);
    EXPECT_EQ(w.Left(2), 579);
    EXPECT_EQ(w.Left(3), 583);
    while (steps < 20)
        step();
    EXPECT_EQ(w.Label(4), "0:58");

    // Bird 1 is hit at Left 409 and falls 12 a step from 72; at the 29th
    // step of its fall it passes the ground line and comes back unmissed.
    ASSERT_EQ(w.Left(1), 409);
    Shoot(g, 1);
    EXPECT_EQ(w.Label(5), "SCORES=9");
    for (int fall = 1; fall <= 28; ++fall) {
        step();
        ASSERT_EQ(w.Top(1), 72 + 12 * fall);
        ASSERT_EQ(w.Left(1), 409);
        ASSERT_EQ(w.Picture(1), "d" + std::to_string(s.Frame) + ".jpg");
    }
    step();
    EXPECT_EQ(s.Shot1, 0);
    EXPECT_EQ(w.Left(1), 589);
    EXPECT_GE(w.Top(1), 30);
    EXPECT_LE(w.Top(1), 229);
    EXPECT_GE(s.Speed1, 8);
    EXPECT_LE(s.Speed1, 9);
    EXPECT_EQ(s.Missed, 0);

    // Bird 2 reaches 19 at step 57, left of the line: step 58 misses it.
    while (steps < 57)
        step();
    ASSERT_EQ(w.Left(2), 19);
    step();
    EXPECT_EQ(s.Missed, 1);
    EXPECT_EQ(w.Label(1), "LOOSE! = 0");
    step();
    EXPECT_EQ(w.Label(1), "LOOSE! = 1");
    step();
    EXPECT_EQ(w.Label(4), "0:54");

    // The rest of the game, a shot every fifth second.
    int32_t expectedScore = s.Score;
    while (steps < 600) {
        step();
        if (steps % 50 == 0 && steps < 600) {
            const int bird = steps / 50 % 3 + 1;
            expectedScore += s.Speed(bird);
            Shoot(g, bird);
            EXPECT_EQ(w.Label(5), "SCORES=" + std::to_string(expectedScore));
        }
    }

    EXPECT_EQ(s.Hits, 11);
    EXPECT_EQ(s.Score, expectedScore);
    // This seed's game: 113 points, less ten for each of 22 escapes.
    ASSERT_EQ(expectedScore, 113);
    ASSERT_EQ(s.Missed, 22);
    EXPECT_EQ(w.Label(3), BadHunt + "-107  ");
    EXPECT_EQ(w.Label(4), "0:00");
    EXPECT_FALSE(w.TimerEnabled(1));
    EXPECT_FALSE(w.TimerEnabled(2));
    for (int radio = 1; radio <= 3; ++radio)
        EXPECT_TRUE(w.RadioVisible(radio));
}

}  // namespace
