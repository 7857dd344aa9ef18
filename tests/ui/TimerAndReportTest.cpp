/*
 * Tests the timer alone, then the path of a failure from a handler to the player, then a whole
 * game on running timers. Guarded catches an exception and passes it to Application, which adds
 * the title and the final period, lets one report through at a time and calls the presenter;
 * ReportRecorder keeps these pairs for the tests to read. The game tests let the timers fire for
 * real and poll with WaitUntil, so frame counts are checked as lower bounds.
 */
#include "UiTestSupport.h"

#include "Exceptions.h"
#include "Guard.h"
#include "JpegDecompressor.h"
#include "JpegSegments.h"
#include "TApplication.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <jerror.h>

TEST(Timer, CountsOnlyWithIntervalEnabledAndHandler)
{
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Counting()) << "no handler yet";
    timer.SetOnTimer([](TObject*) {});
    EXPECT_TRUE(timer.Counting());
    // Zero stops the ticking but leaves Enabled alone, so a new interval is enough to bring it
    // back.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Counting());
    timer.SetInterval(100);
    EXPECT_TRUE(timer.Counting());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Counting());
}

TEST(Timer, SettingTheValueItHasKeepsTheRhythm)
{
    TTimer timer;
    timer.SetInterval(400);
    timer.SetOnTimer([](TObject*) {});
    QTest::qWait(150);
    timer.SetEnabled(true);
    timer.SetInterval(400);
    // After at least 150 of 400 ms no more than 250 can be left; a restart would show about 400.
    EXPECT_LE(timer.RemainingTime(), 250) << "a restart would have waited a full interval again";
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 300) << "a real start waits a full interval";
}

TEST(Timer, NoTickAfterAStop)
{
    int ticks = 0;
    TTimer timer;
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    timer.SetEnabled(false);
    // Eight intervals, time enough for a tick still on its way to show up.
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
}

TEST(ErrorReport, AppendsAPeriodAfterCharactersAboveTheFullStop)
{
    // The last character decides, by its code: above the full stop's 46 a period is added. The
    // slash is 47 and the question mark 63, so both get one; the exclamation mark, 33, the closing
    // bracket, 41, and the space, 32, do not. An empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Cannot open file b1.jpg", "Cannot open file b1.jpg."},
        {"JPEG error #53", "JPEG error #53."},
        {"Stream read error", "Stream read error."},
        {"Already ends.", "Already ends."},
        {"Bang!", "Bang!"},
        {"(aside)", "(aside)"},
        {"trailing space ", "trailing space "},
        {"slash/", "slash/."},
        {"question?", "question?."},
        {"", ""},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(TApplication::ReportText(message), text) << message;
}

TEST(ErrorReport, TitleComesFromTheExecutableName)
{
    // The name runs from the last slash to the first dot after it, so the dot in a.b plays no
    // part. A name all in capitals keeps only the first.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/games/zunk", "zunk"},
        {"/opt/GAME.EXE", "Game"},
        {"/home/a.b/my.game.exe", "my"},
        {"ZUNK", "Zunk"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TApplication::TitleFromPath(path), title) << path;
    EXPECT_EQ(Application->Title(), "ui_tests") << "this program's own title";
}

TEST(ErrorReport, ShowsOneBoxAtATimeUnderTheApplicationTitle)
{
    std::vector<std::string> shown;
    Application->SetErrorPresenter([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + "|" + text);
        // A failure that repeats while the box is open opens no second box.
        Guarded([] { throw EReadError(); });
    });
    Guarded([] { throw EFOpenError("b5.jpg"); });
    Guarded([] { throw EJPEG(42); });
    // Two and not four: the failure raised inside each box is dropped, and the next one after the
    // box closes is shown.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], Application->Title() + "|Cannot open file b5.jpg.");
    EXPECT_EQ(shown[1], Application->Title() + "|JPEG error #42.");
    // The old presenter refers to the local shown, so it must go before the test returns.
    Application->SetErrorPresenter([](const std::string&, const std::string&) {});
}

TEST(ErrorReport, AFailingFlightStepIsReportedAndTheGameGoesOn)
{
    ScopedWorkDir dir;
    dir.Remove("b1.jpg");
    ReportRecorder recorder;
    auto form = ShowGameWindow();
    form->Button1->Click();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Reports.empty(); }));
    EXPECT_EQ(recorder.Reports.front().first, Application->Title());
    EXPECT_EQ(recorder.Reports.front().second, "Cannot open file b1.jpg.");
    // What the step did before the failing load stays.
    EXPECT_EQ(form->Label1->Caption(), "LOOSE! = 0");
    EXPECT_EQ(form->Image1->Left(), 589 - 9);
    EXPECT_GE(form->Game.State.Frame, 1);
    EXPECT_TRUE(form->Timer1->Counting());
    EXPECT_TRUE(form->Timer2->Counting());
    form->Button2->Click();
}

// The game's own b1.jpg claiming one row more than the decoder takes: it
// loads, and fails only when the bird is painted after the step.
std::vector<unsigned char> FrameOverTheCeiling()
{
    const int width = 1024;
    // The division rounds down, so one row more is the least height over the limit. With a limit
    // of 2500 it would give 2 + 1 = 3 rows, and 1024 * 3 = 3072.
    const int height = static_cast<int>(JpegDecompressor::MaxPixels / width) + 1;
    return WithClaimedSize(ReadBytes(std::string(ZUNK_FRAMES_DIR) + "/b1.jpg"), width, height);
}

TEST(ErrorReport, AFrameRefusedWhenPaintedIsReportedAndTheGameGoesOn)
{
    ScopedWorkDir dir;
    WriteFile(dir.Path() / "b1.jpg", FrameOverTheCeiling());
    ReportRecorder recorder;
    auto form = ShowGameWindow();
    form->Button1->Click();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Reports.empty(); }));
    EXPECT_EQ(recorder.Reports.front().second, "JPEG error #" + std::to_string(JERR_OUT_OF_MEMORY) + ".");
    // Later steps still move the birds and load their frames.
    const int frame = form->Game.State.Frame;
    const int left = form->Image1->Left();
    // Three steps beyond the snapshot show that the refusal cost a picture and not the game.
    ASSERT_TRUE(WaitUntil([&] { return form->Game.State.Frame >= frame + 3; }));
    EXPECT_NE(form->Image1->Left(), left);
    EXPECT_TRUE(form->Timer1->Counting());
    EXPECT_TRUE(form->Timer2->Counting());
    form->Button2->Click();
}

TEST(ErrorReport, AFailureInTheCreationHandlerIsReportedAndTheStartGoesOn)
{
    ReportRecorder recorder;
    TForm1 form;
    form.OnCreate = [](TObject*) { throw EOutOfResources("Not enough timers available"); };
    form.DoCreate();
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].second, "Not enough timers available.");
}

TEST(Game, AWholeGameDrivenByTheTimersEndsWithTheVerdict)
{
    ScopedWorkDir dir;
    ReportRecorder recorder;
    auto form = ShowGameWindow();
    // Shorter intervals play the same sixty ticks in a fraction of the time.
    form->Timer1->SetInterval(2);
    form->Timer2->SetInterval(20);
    form->Button1->Click();
    // Sixty ticks of 20 ms take about 1.2 s; the 30 s allow for a slow machine. Timer2 stops when
    // the game is over.
    ASSERT_TRUE(WaitUntil([&] { return !form->Timer2->Counting(); }, 30000));
    EXPECT_FALSE(form->Timer1->Counting());
    EXPECT_EQ(form->Game.State.Seconds, 60);
    EXPECT_EQ(form->Label4->Caption(), "0:00");
    // No shot was fired and birds escaped: a bad hunt below zero. What the
    // number is, the rules' own tests tell.
    EXPECT_EQ(form->Game.State.Score, 0);
    // Finding the text at position 0 makes this a prefix test; the minus sign at its end demands a
    // negative number.
    EXPECT_EQ(form->Label3->Caption().rfind("Плохая  охота! Ваши очки = -", 0), 0u)
        << form->Label3->Caption();
    EXPECT_TRUE(form->RadioButton1->Visible());
    EXPECT_TRUE(form->RadioButton2->Checked());
    EXPECT_GT(form->Game.State.Missed, 0) << "birds flew off the left edge";
    EXPECT_TRUE(recorder.Reports.empty());
}
