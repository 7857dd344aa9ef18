// The hints: when they show and go, where the hint window opens over the
// game, and which controls have none. The waits are not slept through: each
// test fires the controller's pending timer itself and checks which wait was
// pending.

#include "QtWidgets.h"
#include "UiTestSupport.h"

#include "HintController.h"
#include "TApplication.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

const THintWindow& HintWindow() { return Hints().HintWindow(); }

// QRect counts its right and bottom edges as the last pixel inside, so right() is left + width -
// 1; the screen's rectangle below follows the same rule.
QRect HintRect()
{
    const THintWindow& hint = HintWindow();
    return QRect(hint.Left(), hint.Top(), hint.Width(), hint.Height());
}

// No screen may lie under the point, in which case screenAt gives null and the primary screen
// stands in.
QRect ScreenAt(const QPoint& global)
{
    const QScreen* screen = QGuiApplication::screenAt(global);
    return (screen != nullptr ? screen : QGuiApplication::primaryScreen())->geometry();
}

// The game window as the program shows it, with the pointer moved through
// Qt's own routing.
class HintTest : public ::testing::Test {
public:
    // Nothing but the background lies here.
    static constexpr QPoint Background {10, 300};

    // Hints() is reached from outside the fixture and serves one test after another, so each test
    // first makes sure that nothing is pending or showing.
    void SetUp() override
    {
        form = ShowGameWindow();
        MoveTo(Background);
        ASSERT_EQ(Hints().PendingInterval(), 0);
        ASSERT_FALSE(HintWindow().Showing());
    }

    void TearDown() override
    {
        // The window goes first, then whatever hint state it left is cancelled for the next test.
        // The reports are checked last, so an error reported during the teardown counts too.
        form.reset();
        Hints().CancelHint();
        EXPECT_TRUE(reports.Reports.empty());
    }

    QWindow* Window() const { return WindowOf(*form); }

    // The middle of the control, in the window's coordinates.
    QPoint PointIn(const TControl* control, QPoint offset = {}) const
    {
        // Worked out in the control's own coordinates, then mapped to the window's, since mouse
        // events are sent to the window.
        const QPoint middle(control->Width() / 2, control->Height() / 2);
        return WidgetOf(*control)->mapTo(FormWindowOf(*form), middle + offset);
    }

    QPoint Global(const QPoint& local) const { return Window()->mapToGlobal(local); }

    void MoveTo(const QPoint& local)
    {
        QTest::mouseMove(Window(), local);
        // Kept for the checks of the hint's place and for the clicks and wheel turns that must
        // happen where the pointer rests.
        pointer = local;
    }

    void MoveOnto(const TControl* control, QPoint offset = {}) { MoveTo(PointIn(control, offset)); }

    // Rests on the control until its hint shows.
    void ShowHintOn(const TControl* control)
    {
        MoveOnto(control);
        // Holds only when no hint was up or had just timed out, as the next one would then show at
        // once; callers come from the background. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_EQ(Hints().PendingInterval(), 500);
        Hints().FirePendingTimer();
        ASSERT_TRUE(HintWindow().Showing());
    }

    void ExpectNoHintPending() const
    {
        EXPECT_FALSE(Hints().HintShowing());
        EXPECT_FALSE(HintWindow().Showing());
        EXPECT_EQ(Hints().PendingInterval(), 0);
        EXPECT_EQ(Hints().HintControl(), nullptr);
    }

    // The hint normally starts at the pointer's column or further left. If it starts further left,
    // its right edge must touch the screen's right edge, so it was not moved more than needed.
    void ExpectHintBelowPointer() const
    {
        const QPoint at = Global(pointer);
        const QRect hint = HintRect();
        EXPECT_TRUE(ScreenAt(at).contains(hint)) << "moved back inside the screen";
        EXPECT_GT(hint.top(), at.y());
        EXPECT_LE(hint.top(), at.y() + 32) << "just below the pointer";
        EXPECT_LE(hint.left(), at.x());
        if (hint.left() < at.x()) {
            EXPECT_EQ(hint.right(), ScreenAt(at).right()) << "moved left only as far as the screen needs";
        }
    }

    // Declared before form, so it is already recording when SetUp builds the window and is
    // destroyed after it.
    ReportRecorder reports;
    GameWindowPtr form;
    QPoint pointer;
};

TEST_F(HintTest, Label5ShowsItsWholeTextBelowThePointerAfterThePause)
{
    MoveOnto(form->Label5);
    EXPECT_EQ(Hints().HintControl(), form->Label5);
    EXPECT_EQ(Hints().PendingInterval(), 500);
    EXPECT_FALSE(HintWindow().Showing());

    // A small move that stays on the label; it must neither show the hint early nor drop the wait.
    MoveOnto(form->Label5, {5, 2});
    EXPECT_EQ(Hints().PendingInterval(), 500) << "moving on the same control keeps the wait";
    EXPECT_FALSE(HintWindow().Showing());

    Hints().FirePendingTimer();
    ASSERT_TRUE(HintWindow().Showing());
    EXPECT_TRUE(Hints().HintShowing());
    EXPECT_EQ(HintWindow().Text(), form->Label5->Hint());
    // The pending timer now measures how long the hint stays, so the next FirePendingTimer hides
    // it instead of showing it.
    EXPECT_EQ(Hints().PendingInterval(), 2500);
    ExpectHintBelowPointer();
    // A second line would make the window at least two line spacings high, whatever its margins.
    EXPECT_LT(HintWindow().Height(), 2 * HintLineSpacing()) << "one line";

    // It takes neither the focus nor the mouse.
    QWidget* hint = HintWindow().Handle();
    EXPECT_EQ(QApplication::activeWindow(), FormWindowOf(*form));
    EXPECT_TRUE(form->Button1->Focused());
    EXPECT_EQ(hint->windowType(), Qt::ToolTip);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(FormWindowOf(*form)->childAt(pointer), WidgetOf(*form->Label5));
    // Nor the pointer's look: on Wayland the pointer takes the look of each
    // window shown.
    EXPECT_EQ(hint->cursor().shape(), Qt::CrossCursor);
}

TEST_F(HintTest, ATimedOutHintStaysAwayUntilThePointerLeavesTheControl)
{
    ShowHintOn(form->Label5);
    // The second firing ends the display time that ShowHintOn left pending.
    Hints().FirePendingTimer();
    EXPECT_FALSE(HintWindow().Showing());
    EXPECT_EQ(Hints().PendingInterval(), 0);

    for (const QPoint offset : {QPoint(1, 0), QPoint(-3, 1), QPoint(6, -2)}) {
        MoveOnto(form->Label5, offset);
        EXPECT_FALSE(HintWindow().Showing());
        EXPECT_EQ(Hints().PendingInterval(), 0) << "no new wait while staying";
    }

    // Leaving for the background is what lets the label show its hint again; the moves above, all
    // on the label, did not.
    MoveTo(Background);
    MoveOnto(form->Label5);
    EXPECT_FALSE(HintWindow().Showing());
    EXPECT_EQ(Hints().PendingInterval(), 500) << "back after the background: the full pause again";
    Hints().FirePendingTimer();
    EXPECT_TRUE(HintWindow().Showing());
}

TEST_F(HintTest, MovingOntoAnotherControlBeforeTheHintShowsWaitsAgain)
{
    const std::pair<TControl*, TControl*> moves[] = {
        {form->RadioButton1, form->RadioButton2}, {form->Label1, form->Label2}, {form->Label4, form->Label5}};
    for (const auto& [from, to] : moves) {
        SCOPED_TRACE(from->Caption() + " to " + to->Caption());
        // Ends the hint that the previous pair left showing, which would otherwise make this one
        // show at once.
        MoveTo(Background);
        MoveOnto(from);
        ASSERT_EQ(Hints().PendingInterval(), 500);

        MoveOnto(to);
        EXPECT_FALSE(HintWindow().Showing()) << "no hint was up, so no re-show at once";
        EXPECT_EQ(Hints().HintControl(), to);
        EXPECT_EQ(Hints().PendingInterval(), 500);
        Hints().FirePendingTimer();
        EXPECT_EQ(HintWindow().Text(), to->Hint());
    }
}

// A hint that is up, or that went by timing out, lets the neighbouring control's hint follow
// without the pause. HintCancel checks the opposite: after a cancelled hint the pause is due
// again.
TEST_F(HintTest, TouchingRadioButtonsShowTheNextHintAtOnce)
{
    for (const bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut ? "after the first hint timed out" : "while the first hint shows");
        MoveTo(Background);
        ShowHintOn(form->RadioButton1);
        if (timedOut) {
            Hints().FirePendingTimer();
            ASSERT_FALSE(HintWindow().Showing());
        }

        MoveOnto(form->RadioButton2);
        EXPECT_TRUE(HintWindow().Showing());
        EXPECT_EQ(HintWindow().Text(), form->RadioButton2->Hint());
        EXPECT_EQ(Hints().PendingInterval(), 2500) << "the new hint has its own display time";
        ExpectHintBelowPointer();

        // The button reached without a pause passes the same right on to the next one.
        MoveOnto(form->RadioButton3);
        EXPECT_TRUE(HintWindow().Showing());
        EXPECT_EQ(HintWindow().Text(), form->RadioButton3->Hint());
    }
}

TEST_F(HintTest, HiddenRadioButtonsShowNoHint)
{
    // Hidden while its hint waits: at the end of the wait there is nothing to show.
    MoveOnto(form->RadioButton2);
    ASSERT_EQ(Hints().PendingInterval(), 500);
    for (int i = 1; i <= 3; ++i)
        form->SetRadioButtonVisible(i, false);
    Hints().FirePendingTimer();
    EXPECT_FALSE(HintWindow().Showing());

    for (const TControl* radio : {form->RadioButton1, form->RadioButton2, form->RadioButton3}) {
        SCOPED_TRACE(radio->Caption());
        // Label4 has a hint and starts a wait, so the move onto the hidden button's place must
        // clear it; without this step the check could pass with nothing ever having been pending.
        MoveOnto(form->Label4);
        MoveOnto(radio);
        ExpectNoHintPending();
    }

    // Shows that hiding the button suspended its hint but did not remove it.
    form->SetRadioButtonVisible(2, true);
    MoveOnto(form->RadioButton2);
    EXPECT_EQ(Hints().PendingInterval(), 500);
}

TEST_F(HintTest, NoHintOverBirdsBackgroundLabel3OrPushButtons)
{
    const TControl* const unhinted[] = {form->Image1, form->Image2, form->Image3, form->Image4, form->Label3,
        form->Button1, form->Button2, form->Button3};
    for (const TControl* control : unhinted) {
        SCOPED_TRACE(control->Caption().empty() ? "a picture" : control->Caption());
        MoveOnto(form->Label4);
        // Proves that a wait is running before the pointer goes on to the control without a hint,
        // so the empty state afterwards comes from that move.
        ASSERT_EQ(Hints().PendingInterval(), 500);
        // Image4 is tested at Background, a point where no other control covers it; the rest are
        // tested at their middle. The childAt check below confirms both choices.
        const QPoint at = control == form->Image4 ? Background : PointIn(control);
        ASSERT_EQ(FormWindowOf(*form)->childAt(at), WidgetOf(*control))
            << "the point must lie on this control";
        MoveTo(at);
        ExpectNoHintPending();
    }
}

TEST_F(HintTest, NoHintWhileTheWindowIsNotActive)
{
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const TControl* const hinted[] = {form->Label5, form->RadioButton1};
    for (const TControl* control : hinted) {
        MoveOnto(control);
        ExpectNoHintPending();
        // With nothing pending, firing the timer must not bring up a hint either.
        Hints().FirePendingTimer();
        EXPECT_FALSE(HintWindow().Showing());
    }

    // With the window active again the same label starts its wait, so the inactive window was the
    // reason for the silence above.
    QApplication::setActiveWindow(FormWindowOf(*form));
    MoveOnto(form->Label5);
    EXPECT_EQ(Hints().PendingInterval(), 500);
}

TEST_F(HintTest, TheTextIsTheHintUpToItsFirstBar)
{
    struct Case {
        const char* hint;
        bool showHint;
        bool parentShowHint;
        bool formShowHint;
        const char* shown;  // null: no hint at all
    };
    // ParentShowHint decides whose flag counts: when true the window's ShowHint is used, otherwise
    // the label's own. So the last row shows nothing although the label's flag is set, and the row
    // before it shows the hint although the flag is not. An empty part before the bar means no
    // hint, even with text after it.
    const Case cases[] = {
        {"Kills|Birds shot so far", true, false, false, "Kills"},
        {"Kills|", true, false, false, "Kills"},
        {"|Only the long part", true, false, false, nullptr},
        {"", true, false, false, nullptr},
        {"Kills", false, false, true, nullptr},
        {"Kills", false, true, true, "Kills"},
        {"Kills", true, true, false, nullptr},
    };
    TLabel* label = form->Label2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hint) + (c.showHint ? " own" : "") + (c.parentShowHint ? " parent" : "")
            + (c.formShowHint ? " window" : ""));
        label->SetHint(c.hint);
        label->ShowHint = c.showHint;
        label->ParentShowHint = c.parentShowHint;
        form->ShowHint = c.formShowHint;
        // Makes the move onto the label a fresh arrival, judged by the settings just made and not
        // by the previous case's hint.
        MoveTo(Background);
        MoveOnto(label);
        if (c.shown == nullptr) {
            ExpectNoHintPending();
            continue;
        }
        ASSERT_EQ(Hints().PendingInterval(), 500);
        Hints().FirePendingTimer();
        EXPECT_EQ(HintWindow().Text(), c.shown);
    }
}

TEST_F(HintTest, TheRealTimerShowsTheHint)
{
    MoveOnto(form->Label4);
    EXPECT_FALSE(HintWindow().Showing());
    // Lets events and the controller's timer run by themselves. The wait ends as soon as the hint
    // shows; 5000 milliseconds is the limit for a failure.
    EXPECT_TRUE(QTest::qWaitFor([] { return HintWindow().Showing(); }, 5000));
    EXPECT_EQ(HintWindow().Text(), form->Label4->Hint());
}

// Each way a hint is cancelled, from a waiting and from a showing hint;
// afterwards the next hint must wait the full pause, not show at once.
struct CancelCase {
    const char* name;
    std::function<void(HintTest&)> before;  // ahead of resting on RadioButton1
    // Runs with the pointer on RadioButton1 and must by itself leave no hint showing or pending.
    std::function<void(HintTest&)> cancel;
    // Undoes what cancel left behind, such as a key or button still down or an inactive window, so
    // that the next hint can start. It runs after the cancelled state has been checked.
    std::function<void(HintTest&)> after;
};

// GoogleTest finds this by its name and argument type and prints the case's name in messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

// Fills the steps a case does not need, since calling an empty std::function throws.
void Nothing(HintTest&) {}

// For the two release cases the press belongs in before: a press cancels a hint too, so made later
// it would hide the effect of the release.
const CancelCase cancelCases[] = {
    {"KeyPress", Nothing, [](HintTest& t) { QTest::keyPress(t.Window(), Qt::Key_A); },
        [](HintTest& t) { QTest::keyRelease(t.Window(), Qt::Key_A); }},
    {"KeyRelease", [](HintTest& t) { QTest::keyPress(t.Window(), Qt::Key_A); },
        [](HintTest& t) { QTest::keyRelease(t.Window(), Qt::Key_A); }, Nothing},
    {"MousePress", Nothing, [](HintTest& t) { QTest::mousePress(t.Window(), Qt::LeftButton, {}, t.pointer); },
        [](HintTest& t) { QTest::mouseRelease(t.Window(), Qt::LeftButton, {}, t.pointer); }},
    {"RightMousePress", Nothing,
        [](HintTest& t) { QTest::mousePress(t.Window(), Qt::RightButton, {}, t.pointer); },
        [](HintTest& t) { QTest::mouseRelease(t.Window(), Qt::RightButton, {}, t.pointer); }},
    {"MouseRelease",
        [](HintTest& t) { QTest::mousePress(t.Window(), Qt::LeftButton, {}, HintTest::Background); },
        [](HintTest& t) { QTest::mouseRelease(t.Window(), Qt::LeftButton, {}, t.pointer); }, Nothing},
    {"DoubleClick", Nothing,
        [](HintTest& t) { QTest::mouseDClick(t.Window(), Qt::LeftButton, {}, t.pointer); }, Nothing},
    {"Wheel", Nothing,
        [](HintTest& t) {
            // The angle of 120 is one notch of a usual wheel. The event is sent straight to the
            // window and handled before sendEvent returns, so it can live on the stack.
            QWheelEvent wheel(t.pointer, t.Global(t.pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(t.Window(), &wheel);
        },
        Nothing},
    {"MoveOverTheBackground", Nothing, [](HintTest& t) { t.MoveTo(HintTest::Background); }, Nothing},
    {"MoveOntoAPushButton", Nothing, [](HintTest& t) { t.MoveOnto(t.form->Button2); }, Nothing},
    {"PointerLeavesTheWindow", Nothing,
        [](HintTest& t) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(t.Window(), &leave);
        },
        Nothing},
    {"AnotherProgramActivated", Nothing, [](HintTest&) { QApplication::setActiveWindow(nullptr); },
        [](HintTest& t) { QApplication::setActiveWindow(FormWindowOf(*t.form)); }},
};

class HintCancel : public HintTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(HintCancel, HidesTheHintAndTheNextOneWaitsAgain)
{
    const CancelCase& c = GetParam();
    // The two rounds cancel at different stages: first while the pause is running, then with the
    // hint window open and its display time running.
    for (const bool showing : {false, true}) {
        SCOPED_TRACE(showing ? "hint showing" : "hint waiting");
        MoveTo(Background);
        // Comes before the pointer reaches the button, so a key or mouse button pressed here does
        // not disturb the hint about to start.
        c.before(*this);
        MoveOnto(form->RadioButton1);
        ASSERT_EQ(Hints().PendingInterval(), 500);
        if (showing) {
            Hints().FirePendingTimer();
            ASSERT_TRUE(HintWindow().Showing());
        }

        c.cancel(*this);
        ExpectNoHintPending();
        c.after(*this);

        // Without a cancel this move between neighbouring buttons would show the second hint at
        // once, so the full pause here proves that the cancel also wiped that right.
        MoveOnto(form->RadioButton2);
        EXPECT_FALSE(HintWindow().Showing()) << "a cancelled hint gives no re-show at once";
        EXPECT_EQ(Hints().PendingInterval(), 500);
    }
}

// The case names become part of the test names, so they must differ from one another and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HintCancel, ::testing::ValuesIn(cancelCases),
    [](const ::testing::TestParamInfo<CancelCase>& param) { return std::string(param.param.name); });

}  // namespace
