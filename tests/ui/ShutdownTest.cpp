/*
 * Checks how the application's event loop ends: on a signal, on closing the main window or on
 * Terminate, also when the request comes during an error report or before the loop runs. RunLoop
 * gives back 0 for such an end and kStillRunning when its own time limit had to stop the loop. The
 * global Application and the process's signal handlers are shared by the tests, so no test may
 * leave a request pending or a handler changed.
 */
#include "QtWidgets.h"
#include "UiTestSupport.h"

#include "Exceptions.h"
#include "Guard.h"
#include "TApplication.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the loop returns when nothing ended it.
constexpr int kStillRunning = 5;

// Runs the application's loop with body queued inside it; its exit code.
int RunLoop(const std::function<void()>& body, int giveUpMs = 2000)
{
    // Bounds the wait; being local, it is gone before the next loop starts.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    giveUp.start(giveUpMs);
    // The body must wait for the loop, since Qt ignores an exit asked for before exec.
    QTimer::singleShot(0, qApp, body);
    return QCoreApplication::exec();
}

struct Ask {
    const char* name;
    std::function<void(TForm1&)> request;
};

}  // namespace

TEST(Shutdown, ATerminationSignalEndsTheLoop)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(RunLoop([signal] { std::raise(signal); }), 0) << strsignal(signal);
    EXPECT_EQ(RunLoop([] {}, 300), kStillRunning) << "an end was left over for the next loop";
}

TEST(Shutdown, AnEndAskedDuringAReportComesWhenThePlayerClosesIt)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    ASSERT_TRUE(form->IsMainForm());
    const Ask asks[] = {
        {"nothing asked", {}},
        {"the window closed", [](TForm1& f) { f.Close(); }},
        {"SIGTERM", [](TForm1&) { std::raise(SIGTERM); }},
        {"SIGINT", [](TForm1&) { std::raise(SIGINT); }},
        {"SIGHUP", [](TForm1&) { std::raise(SIGHUP); }},
    };
    for (const Ask& ask : asks) {
        std::vector<std::string> shown;
        // Stays -1 if no report came up.
        int boxLoop = -1;
        bool visibleDuringReport = false;
        ReportRecorder recorder;
        Application->SetErrorPresenter([&](const std::string&, const std::string& text) {
            shown.push_back(text);
            if (ask.request)
                ask.request(*form);
            // The box runs a loop of its own until the player presses OK;
            // an end that does not wait for that stops it early with 0.
            QEventLoop box;
            // Fails again while the box is open; the check on shown proves that no second report
            // came.
            QTimer::singleShot(0, &box, [] { Guarded([] { throw EReadError(); }); });
            QTimer::singleShot(200, &box, [&box] { box.exit(1); });
            boxLoop = box.exec();
            visibleDuringReport = FormWindowOf(*form)->isVisible();
        });
        // With nothing asked the limit has to run out, so it is shorter, though still above the
        // 200 ms of the box.
        const int giveUpMs = ask.request ? 2000 : 500;
        const int code = RunLoop([] { Guarded([] { throw EFOpenError("b1.jpg"); }); }, giveUpMs);
        EXPECT_EQ(code, ask.request ? 0 : kStillRunning) << ask.name;
        EXPECT_EQ(boxLoop, 1) << ask.name << ": the box was taken away before the player closed it";
        EXPECT_TRUE(visibleDuringReport) << ask.name;
        EXPECT_EQ(shown, std::vector<std::string> {"Cannot open file b1.jpg."}) << ask.name;
    }
}

TEST(Shutdown, AnEndAskedBeforeTheLoopRunsEndsItAsSoonAsItRuns)
{
    // The request has to be remembered, because there is no loop to end yet.
    Application->Terminate();
    EXPECT_EQ(RunLoop([] {}), 0);
}

TEST(Shutdown, ASignalIgnoredAtStartStaysIgnoredAndWhatWasThereComesBack)
{
    struct sigaction application {};
    struct sigaction applicationHup {};
    struct sigaction ignore {};
    sigaction(SIGTERM, nullptr, &application);
    sigaction(SIGHUP, nullptr, &applicationHup);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
    int ends = 0;
    {
        // Made after SIGHUP is set to be ignored, as it must find it that way at its start.
        TerminationSignals started([&] { ++ends; });
        std::raise(SIGHUP);
        QTest::qWait(50);
        EXPECT_EQ(ends, 0) << "SIGHUP was ignored at start (nohup)";
        std::raise(SIGTERM);
        EXPECT_TRUE(WaitUntil([&] { return ends == 1; }, 2000));
    }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, application.sa_handler);
    // Undoes this test's own change, so later tests find SIGHUP handled as before.
    sigaction(SIGHUP, &applicationHup, nullptr);
    // The application's own handling works again.
    EXPECT_EQ(RunLoop([] { std::raise(SIGTERM); }), 0);
    // The destroyed object got no call from the last SIGTERM.
    EXPECT_EQ(ends, 1);
}
