// The application's error report: its text, one box at a time, an end
// asked meanwhile kept for after it, and failures queued from a paint.

#include "FakeWidgetSet.h"
#include "Guard.h"
#include "TApplication.h"
#include "TImage.h"
#include "TTimer.h"
#include "TestForm.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Box = FakeApplicationPeer::Box;

// Wraps the message as ReportFailure and QueueFailure take it, without a throw and catch in each
// test.
std::exception_ptr Failure(const std::string& message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}

// The last byte decides: '!', ')' and '-' lie before '.' in ASCII and stay as they are, while
// letters, digits, '/' and '?' lie after it and get a period. The comparison has to be unsigned,
// because the final 0xA9 of "caf\xc3\xa9" would be negative as a signed char and would get none.
// An empty message has no last byte and stays empty.
TEST(ReportText, AddsAPeriodAfterCharactersPastItInTheCodeTable)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Cannot open file b1.jpg", "Cannot open file b1.jpg."},
        {"JPEG error #53", "JPEG error #53."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},  // '!' comes before '.'
        {"(b1.jpg)", "(b1.jpg)"},
        {"a-", "a-"},
        {"a/", "a/."},  // '/' comes right after it
        {"Why?", "Why?."},
        {"caf\xc3\xa9", "caf\xc3\xa9."},  // a byte past ASCII
        {"", ""},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(TApplication::ReportText(message), text) << message;
}

// The directories must go before the dot is looked for, or "/home/me/dir.d/ZUNK" would be cut
// inside "dir.d". A name all in capitals keeps just its first one, so GAME becomes Game, while a
// lower-case name is left alone.
TEST(ReportText, TitleIsTheFileNameToItsFirstDot)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/games/zunk", "zunk"},
        {"/opt/GAME.EXE", "Game"},
        {"/home/me/dir.d/ZUNK", "Zunk"},
        {"zunk.tar.gz", "zunk"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TApplication::TitleFromPath(path), title) << path;
}

// Members are initialised in the order they are declared: argc and argv must stand before the
// application built from them, and the application before the reference to its peer. GoogleTest
// makes a new fixture for each test, so no boxes carry over.
class Report : public ::testing::Test {
protected:
    int argc = 1;
    // An array because argv needs writable characters, which a string literal does not give; five
    // bytes hold the four letters and the terminating zero.
    char name[5] = "zunk";
    char* argv[2] = {name, nullptr};
    TApplication application {argc, argv};
    FakeApplicationPeer& fake = FakeOf(application);
};

TEST_F(Report, ShowsTheTitleAndTheFailuresMessage)
{
    // One case per kind of failure: a standard exception shows its own message with the period
    // added, bad_alloc gets a fixed text, and a thrown int, which has no what(), gets the general
    // one.
    const std::pair<std::exception_ptr, std::string> failures[] = {
        {Failure("Cannot open file b5.jpg"), "Cannot open file b5.jpg."},
        {std::make_exception_ptr(std::bad_alloc()), "Out of memory."},
        {std::make_exception_ptr(42), "Unknown failure."},
    };
    std::vector<Box> expected;
    for (const auto& [failure, text] : failures) {
        ReportFailure(failure);
        expected.push_back({"zunk", text});
    }
    EXPECT_EQ(fake.boxes, expected);
    EXPECT_FALSE(application.InReport());
}

TEST_F(Report, ASecondFailureWhileTheBoxIsOpenIsNotShown)
{
    // Runs inside the first ReportFailure call, so the second one is nested in it. That failure is
    // dropped, not kept for later: the final list holds "first." and "later." but no "again.".
    fake.whileBoxOpen = [&] {
        EXPECT_TRUE(application.InReport());
        ReportFailure(Failure("again"));
    };
    ReportFailure(Failure("first"));
    fake.whileBoxOpen = nullptr;
    ReportFailure(Failure("later"));
    EXPECT_EQ(fake.boxes, (std::vector<Box> {{"zunk", "first."}, {"zunk", "later."}}));
}

// Timers go on while the box is open: a failing tick then is not shown
// either, and a tick's failure is reported like any other.
TEST_F(Report, TicksReportTheirFailures)
{
    TTimer timer;
    timer.SetInterval(10);
    timer.SetOnTimer([](TObject*) { throw std::runtime_error("tick"); });
    // The Advance(10) below fires the tick that opens the box; this then moves time on by three
    // more intervals while that report is still open.
    fake.whileBoxOpen = [&] { FakeTimerOf(timer).Advance(30); };
    FakeTimerOf(timer).Advance(10);
    EXPECT_EQ(fake.boxes, (std::vector<Box> {{"zunk", "tick."}}));
}

TEST_F(Report, TerminateAskedDuringTheReportEndsAfterTheBox)
{
    fake.loopRunning = true;
    // Starts at 99 so that the check for 0 also fails if the callback never runs.
    std::size_t endsDuringBox = 99;
    fake.whileBoxOpen = [&] {
        application.Terminate();
        endsDuringBox = fake.endedWith.size();
    };
    ReportFailure(Failure("boom"));
    EXPECT_EQ(endsDuringBox, 0u) << "the box was taken away unread";
    EXPECT_EQ(fake.endedWith, std::vector<int> {0});
    EXPECT_EQ(fake.boxes.size(), 1u);
}

// In a page the box returns at once and stays open over the running program:
// the report lasts until it closes, as the desktop's box does.
TEST_F(Report, ABoxThatClosesLaterHoldsTheReportUntilThen)
{
    fake.closesLater = true;
    fake.loopRunning = true;
    ReportFailure(Failure("first"));
    EXPECT_TRUE(application.InReport());
    ReportFailure(Failure("again"));
    // Asked for while the box is open, so the end has to wait for closeBox below.
    application.Terminate();
    EXPECT_EQ(fake.boxes.size(), 1u) << "a second box over the open one";
    EXPECT_TRUE(fake.endedWith.empty()) << "the box was taken away unread";
    ASSERT_TRUE(fake.closeBox);
    // Closing the box does two things: it ends the report, and it lets the kept Terminate through
    // with code 0.
    fake.closeBox();
    EXPECT_FALSE(application.InReport());
    EXPECT_EQ(fake.endedWith, std::vector<int> {0});
    ReportFailure(Failure("later"));
    EXPECT_EQ(fake.boxes.size(), 2u) << "the next failure after the box is reported";
}

TEST_F(Report, TerminateBeforeTheLoopEndsItOnceItRuns)
{
    TestForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    // No loop is running yet, so the request is remembered. Run still shows the form once before
    // it ends with 0.
    application.Terminate();
    EXPECT_TRUE(fake.endedWith.empty());
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(FakeOf(*form).shows, 1);
    EXPECT_EQ(fake.endedWith, std::vector<int> {0});
}

TEST_F(Report, QueuedFailureIsReportedFromTheLoop)
{
    // Queuing posts one piece of work and returns; the box appears when DrainPosts runs that work,
    // as the loop would.
    QueueFailure(Failure("painted"));
    EXPECT_TRUE(fake.boxes.empty()) << "a box opened inside the paint";
    EXPECT_EQ(fake.posted.size(), 1u);
    fake.DrainPosts();
    EXPECT_EQ(fake.boxes, (std::vector<Box> {{"zunk", "painted."}}));
}

// The report takes the mouse: a press held when it opens clicks nothing.
TEST_F(Report, DropsAHeldPress)
{
    TestForm form;
    auto* image = form.Add<TImage>();
    image->SetBounds(0, 0, 40, 20);
    int clicks = 0;
    image->OnClick = [&](TObject*) { ++clicks; };
    image->LeftPress(false);
    ReportFailure(Failure("boom"));
    // The point 5, 5 lies inside the 40 by 20 image, so without the report between press and
    // release this would count as a click. The second pair, at the same point, proves that it
    // does.
    image->LeftRelease(5, 5);
    EXPECT_EQ(clicks, 0);
    image->LeftPress(false);
    image->LeftRelease(5, 5);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
