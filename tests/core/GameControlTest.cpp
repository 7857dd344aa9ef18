// Setting a game up and ending it: creation, START, PAUSE, EXIT.

#include "FakeWindow.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zunk::Game;
using zunk::test::FakeWindow;
using Ops = std::vector<std::string>;

const std::string BadHunt = "Плохая  охота! Ваши очки = ";

// What START writes, in order, in a window of the stored width.
const Ops StartWrites = {
    "RadioButton1.Visible=0",
    "RadioButton2.Visible=0",
    "RadioButton3.Visible=0",
    "Label3=",
    "Timer1.Enabled=1",
    "Timer2.Enabled=1",
    "Image1.Left=589",
    "Image2.Left=589",
    "Image3.Left=589",
};

const Ops PauseWrites = {
    "RadioButton1.Visible=1",
    "RadioButton2.Visible=1",
    "RadioButton3.Visible=1",
    "RadioButton2.Checked=1",
    "Timer1.Enabled=0",
    "Timer2.Enabled=0",
};

const Ops ResumeWrites = {
    "RadioButton1.Visible=0",
    "RadioButton2.Visible=0",
    "RadioButton3.Visible=0",
    "Timer1.Enabled=1",
    "Timer2.Enabled=1",
};

class GameControl : public ::testing::Test {
protected:
    void Created()
    {
        game.FormCreate();
        w.ClearLog();
    }

    void PlaySeconds(int seconds)
    {
        for (int s = 0; s < seconds; ++s) {
            for (int step = 0; step < 10; ++step)
                game.Timer1Timer();
            game.Timer2Timer();
        }
    }

    FakeWindow w;
    Game game {w};
};

TEST_F(GameControl, FormCreateSeedsThenChecksHunterThenStopsBothTimers)
{
    game.FormCreate();

    EXPECT_EQ(w.Log(), (Ops {"Randomize", "RadioButton2.Checked=1", "Timer1.Enabled=0", "Timer2.Enabled=0"}));
    EXPECT_FALSE(w.TimerEnabled(1));
    EXPECT_FALSE(w.TimerEnabled(2));
    EXPECT_TRUE(w.RadioChecked(2));
    EXPECT_EQ(game.State.BaseSpeed, 0);
}

TEST_F(GameControl, FirstStartWritesInOrderAndLeavesHeightsAndOtherLabels)
{
    Created();
    game.Button1Click();

    EXPECT_EQ(w.Writes(), StartWrites);
    EXPECT_EQ(w.Top(1), 72);
    EXPECT_EQ(w.Top(2), 120);
    EXPECT_EQ(w.Top(3), 176);
    // Counters, countdown and score wait for the first step, tick and hit.
    EXPECT_EQ(w.Label(1), "LOOSE!");
    EXPECT_EQ(w.Label(2), "HIT");
    EXPECT_EQ(w.Label(4), "0:00");
    EXPECT_EQ(w.Label(5), "SCORES=0");
    // START loads no picture: the stored ones show until the first step.
    for (int bird = 1; bird <= 3; ++bird)
        EXPECT_EQ(w.Picture(bird), FakeWindow::StoredPicture);
}

// Each row starts from a SNIPER game, so a level that is not read would show
// as the old speeds; with no radio checked the old level stays.
TEST_F(GameControl, StartReadsLevelFromRadioButtons)
{
    struct Row {
        int radio;  // 0: none checked
        int32_t base, speed1, speed2, speed3;
    };
    const Row rows[] = {
        {1, 6, 7, 8, 4},
        {2, 8, 9, 10, 6},
        {3, 12, 13, 14, 10},
        {0, 12, 13, 14, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("radio " + std::to_string(row.radio));
        FakeWindow window;
        Game g(window);
        g.FormCreate();
        window.ClickRadio(3);
        g.Button1Click();
        g.Image1Click();
        if (row.radio == 0)
            window.UncheckAllRadios();
        else
            window.ClickRadio(row.radio);

        g.Button1Click();

        EXPECT_EQ(g.State.BaseSpeed, row.base);
        EXPECT_EQ(g.State.Speed1, row.speed1);
        EXPECT_EQ(g.State.Speed2, row.speed2);
        EXPECT_EQ(g.State.Speed3, row.speed3);
    }
}

// A game in every respect under way (a miss, a hit bird half fallen, clock
// running, paused in SNIPER): START resets all of it, keeps the heights and
// leaves the old score and countdown on their labels.
TEST_F(GameControl, StartResetsAGameUnderWayButKeepsHeightsAndOldLabels)
{
    w.UseGenerator(7);
    Created();
    w.ClickRadio(3);
    game.Button1Click();
    PlaySeconds(2);
    game.Image1Click();
    w.Place(2, 0, w.Top(2));
    PlaySeconds(1);
    game.Button2Click();
    ASSERT_EQ(game.State.Missed, 1);
    ASSERT_EQ(game.State.Shot1, 1);
    ASSERT_EQ(game.State.Score, 13);
    ASSERT_EQ(game.State.Paused, 1);
    const int32_t tops[] = {w.Top(1), w.Top(2), w.Top(3)};
    ASSERT_NE(tops[0], 72) << "bird 1 should have fallen";
    w.ClearLog();

    game.Button1Click();

    EXPECT_EQ(w.Writes(), StartWrites);
    const zunk::GameState& s = game.State;
    EXPECT_EQ(s.Frame, 0);
    EXPECT_EQ(s.Score, 0);
    EXPECT_EQ(s.Missed, 0);
    EXPECT_EQ(s.Hits, 0);
    EXPECT_EQ(s.Shot1 + s.Shot2 + s.Shot3, 0);
    EXPECT_EQ(s.Seconds, 0);
    EXPECT_EQ(s.Paused, 0);
    // Pausing checked HUNTER.
    EXPECT_EQ(s.BaseSpeed, 8);
    for (int bird = 1; bird <= 3; ++bird) {
        EXPECT_EQ(w.Left(bird), 589);
        EXPECT_EQ(w.Top(bird), tops[bird - 1]);
    }
    EXPECT_EQ(w.Label(5), "SCORES=13");
    EXPECT_EQ(w.Label(4), "0:57");
    EXPECT_EQ(w.Label(3), "");
}

// The real timer ignores a set to the value it has, which keeps its rhythm;
// the rules must still ask for it, exactly as from Idle.
TEST_F(GameControl, StartWhileRunningAsksForBothTimersAgain)
{
    w.UseGenerator(3);
    Created();
    game.Button1Click();
    PlaySeconds(1);
    w.ClearLog();

    game.Button1Click();

    EXPECT_EQ(w.Writes(), StartWrites);
    EXPECT_TRUE(w.TimerEnabled(1));
    EXPECT_TRUE(w.TimerEnabled(2));
}

TEST_F(GameControl, StartPlacesBirdsByTheCurrentWidth)
{
    Created();
    w.Resize(900, 478);
    game.Button1Click();
    w.Resize(500, 478);
    game.Button1Click();

    for (int bird = 1; bird <= 3; ++bird)
        EXPECT_EQ(w.Left(bird), 400);
}

// Resuming reads no radio button: the SNIPER speeds go on under the HUNTER
// check that pausing forced, and only the next START takes HUNTER.
TEST_F(GameControl, PauseTogglesAndResumeKeepsTheSpeeds)
{
    Created();
    w.ClickRadio(3);
    game.Button1Click();
    w.ClearLog();

    game.Button2Click();
    EXPECT_EQ(w.TakeWrites(), PauseWrites);
    EXPECT_EQ(game.State.Paused, 1);
    EXPECT_TRUE(w.RadioChecked(2));
    EXPECT_FALSE(w.RadioChecked(3));

    game.Button2Click();
    EXPECT_EQ(w.TakeWrites(), ResumeWrites);
    EXPECT_EQ(game.State.Paused, 0);
    EXPECT_EQ(game.State.BaseSpeed, 12);
    EXPECT_EQ(game.State.Speed1, 13);

    game.Button1Click();
    EXPECT_EQ(game.State.BaseSpeed, 8);
}

// PAUSE tests only the flag: pressed twice before any START it runs a whole
// game at speed 0. Nothing flies or escapes; the bird that is hit falls,
// comes back motionless (the only draws of the game) and the end is a bad
// hunt with 0.
TEST_F(GameControl, PauseTwiceBeforeFirstStartPlaysAGameAtSpeedZero)
{
    Created();
    game.Button2Click();
    EXPECT_EQ(w.TakeWrites(), PauseWrites);
    EXPECT_TRUE(w.RadioVisible(1));
    game.Button2Click();
    EXPECT_EQ(w.TakeWrites(), ResumeWrites);

    PlaySeconds(1);
    game.Image2Click();
    // Bird 2 lands at the 25th step of its fall; its new speed draws 1 below
    // Hits + 1, which passes 3 * 0 and so is drawn again below 0.
    w.Script({{200, 50}, {2, 1}, {0, 0}});
    PlaySeconds(59);

    const zunk::GameState& s = game.State;
    EXPECT_EQ(s.BaseSpeed, 0);
    EXPECT_EQ(s.Speed1 + s.Speed2 + s.Speed3, 0);
    EXPECT_EQ(s.Missed, 0);
    EXPECT_EQ(s.Shot2, 0);
    EXPECT_EQ(w.Left(1), 592);
    EXPECT_EQ(w.Top(1), 72);
    EXPECT_EQ(w.Left(2), 589);
    EXPECT_EQ(w.Top(2), 80);
    EXPECT_EQ(w.Left(3), 616);
    EXPECT_EQ(w.Label(3), BadHunt + "0  ");
    EXPECT_EQ(w.Label(4), "0:00");
    EXPECT_FALSE(w.TimerEnabled(1));
    EXPECT_FALSE(w.TimerEnabled(2));
}

TEST_F(GameControl, ExitOnlyClosesTheWindow)
{
    Created();
    game.Button1Click();
    w.ClearLog();

    game.Button3Click();

    EXPECT_EQ(w.Log(), (Ops {"Close"}));
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(game.State.BaseSpeed, 8);
}

// A bird's flags are reached by its number; a number that is no bird must
// not reach bird 3's (or anything's) flags.
TEST(GameState, BirdNumbersReachTheirOwnFlagsAndNoOthers)
{
    zunk::GameState s;
    s.Shot(1) = 1;
    s.Speed(2) = 20;
    s.Speed(3) = 30;
    EXPECT_EQ(s.Shot1, 1);
    EXPECT_EQ(s.Shot2 + s.Shot3, 0);
    EXPECT_EQ(s.Speed1, 0);
    EXPECT_EQ(s.Speed2, 20);
    EXPECT_EQ(s.Speed3, 30);
    for (int bird : {0, 4, -1}) {
        SCOPED_TRACE(bird);
        EXPECT_THROW(s.Shot(bird), std::out_of_range);
        EXPECT_THROW(s.Speed(bird), std::out_of_range);
    }
}

}  // namespace
