/*
 * Plays the game with a synthetic pointer and checks which presses count as hits. Mouse hands
 * events to Qt at window level, so Qt itself chooses the widget, holds the grab and pairs
 * double-clicks. The fixture starts a game and stops both timers, so until a new game starts a
 * bird moves only when a test calls Step or sets its bounds; the tests then read the outcome from
 * Game.State and the controls. Mouse keeps its clock and held buttons from one event to the next,
 * so a press left without its release would affect the events that follow.
 */
#include "QtWidgets.h"
#include "UiTestSupport.h"

#include "Exceptions.h"
#include "Guard.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// Qt's own double-click detection needs timestamps under the test's control.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
    Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
    int timestamp);

namespace {

// Mouse input through Qt's real routing: topmost child under the pointer,
// implicit grab until the release, double-clicks per window.
class Mouse {
public:
    explicit Mouse(QWindow* window) : window_(window) {}

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(at, button, QEvent::MouseButtonPress);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(at, button, QEvent::MouseButtonRelease);
    }
    void Move(QPoint at) { Send(at, Qt::NoButton, QEvent::MouseMove); }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(at, button);
        Release(at, button);
    }
    // The next press comes soon enough to pair with the last one.
    void Quickly() { quick_ = true; }

private:
    // Points are in window coordinates. A press normally comes 100 ms after the double-click
    // interval has run out, so two clicks in a row stay separate; after Quickly it comes 50 ms
    // after the previous event. With an interval of 400, Click, Quickly, Click puts the second
    // press 10 + 50 = 60 ms after the first, and Qt pairs them.
    void Send(QPoint at, Qt::MouseButton button, QEvent::Type type)
    {
        if (type == QEvent::MouseButtonPress) {
            time_ += quick_ ? 50 : QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
            // Good for one press only, so the press after it is a plain one again.
            quick_ = false;
            held_ |= button;
        } else {
            time_ += 10;
        }
        // Qt expects the buttons as they stand after the event: a press includes its own button, a
        // release no longer does.
        if (type == QEvent::MouseButtonRelease)
            held_ &= ~Qt::MouseButtons(button);
        qt_handleMouseEvent(
            window_, at, window_->mapToGlobal(at), held_, button, type, Qt::NoModifier, time_);
        QCoreApplication::processEvents();
    }

    QWindow* window_;
    Qt::MouseButtons held_;
    int time_ = 1000000;
    bool quick_ = false;
};

// A game under way with the timers stopped: the test runs each flight step.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = ShowGameWindow();
        mouse = std::make_unique<Mouse>(WindowOf(*form));
        form->Button1->Click();
        // Starting a game turns the timers on, so they have to be stopped after the click and not
        // before.
        form->Timer1->SetEnabled(false);
        form->Timer2->SetEnabled(false);
    }

    void Step() { form->Game.Timer1Timer(); }
    int Hits() const { return form->Game.State.Hits; }
    // Taken from where the control is now; the point does not follow a bird that moves later.
    QPoint Inside(const TControl* c, int dx, int dy) const { return {c->Left() + dx, c->Top() + dy}; }

    // Members are destroyed from the last to the first, so the mouse goes before the form whose
    // window it points to, and the directory goes last.
    ScopedWorkDir dir;
    ReportRecorder recorder;
    GameWindowPtr form;
    std::unique_ptr<Mouse> mouse;
};

}  // namespace

TEST_F(MouseTest, AHeldShotCountsWhereTheBirdIsAtTheRelease)
{
    // A step takes a flying bird 9 pixels left and a falling one 12 rows down, while the pointer
    // stays put. The bird is 73 wide: pressed at column 64, the pointer is at 64 + 9 = 73 after
    // the step, just past the last column 72, and misses; column 63 becomes 72 and hits. For a
    // falling bird row 11 becomes -1, a miss, and row 12 becomes 0, a hit.
    struct Case {
        const char* name;
        bool falling;
        int dx, dy;  // press point inside bird 1
        int hits;
    } const cases[] = {
        {"flying, pressed in the columns it leaves", false, 73 - 9, 10, 0},
        {"flying, pressed in its last column", false, 72, 10, 0},
        {"flying, pressed just left of those columns", false, 73 - 10, 10, 1},
        {"flying, pressed near its left edge", false, 2, 10, 1},
        {"falling, pressed in its top 12 rows", true, 30, 11, 0},
        {"falling, pressed below them", true, 30, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Button1->Click();
        // Each case plays in a new game, so its hits count from zero.
        form->Timer1->SetEnabled(false);
        form->Timer2->SetEnabled(false);
        form->Game.State.Shot1 = c.falling ? 1 : 0;
        const QPoint at = Inside(form->Image1, c.dx, c.dy);
        mouse->Press(at);
        Step();
        mouse->Release(at);
        EXPECT_EQ(Hits(), c.hits);
    }
}

TEST_F(MouseTest, PressAndReleaseMustFallOnTheSameBird)
{
    form->Image2->SetBounds(300, 300, 73, 33);
    const QPoint bird1 = Inside(form->Image1, 30, 15);
    const QPoint bird2 = Inside(form->Image2, 30, 15);
    const QPoint background(150, 300);

    mouse->Press(bird1);
    mouse->Release(bird2);
    EXPECT_EQ(Hits(), 0) << "press on one bird, release on another";

    mouse->Press(background);
    mouse->Release(bird1);
    EXPECT_EQ(Hits(), 0) << "press on the background, release on a bird";

    mouse->Press(bird1);
    // Qt's grab still brings this release to bird 1, so its position has to rule the shot out.
    mouse->Move(QPoint(700, 500));
    mouse->Release(QPoint(-20, -20));
    EXPECT_EQ(Hits(), 0) << "release outside the window";

    mouse->Press(bird1);
    mouse->Move(background);
    mouse->Move(bird1);
    mouse->Release(bird1);
    EXPECT_EQ(Hits(), 1) << "out of the bird and back in";
    EXPECT_EQ(form->Game.State.Shot1, 1);
}

TEST_F(MouseTest, TheSecondPressOfADoubleClickNeverShoots)
{
    const QPoint bird = Inside(form->Image1, 30, 15);
    // With no Step between the clicks a hit bird stays under the pointer and can be hit again.
    mouse->Click(bird);
    mouse->Quickly();
    mouse->Click(bird);
    EXPECT_EQ(Hits(), 1) << "a fast double-click is one hit";

    // Double-clicks are told per window: a press just beside the bird pairs
    // with the next press on it.
    const QPoint beside(form->Image1->Left() - 2, form->Image1->Top() + 15);
    // Three pixels from the first point: one lies off the bird, the other on it, yet they are near
    // enough for Qt to pair the presses.
    const QPoint edge(form->Image1->Left() + 1, form->Image1->Top() + 15);
    mouse->Click(beside);
    mouse->Quickly();
    mouse->Click(edge);
    EXPECT_EQ(Hits(), 1);
    mouse->Click(edge);
    EXPECT_EQ(Hits(), 2) << "a later plain press shoots again";

    // Also while another button is held.
    mouse->Press(beside, Qt::RightButton);
    mouse->Click(bird);
    mouse->Quickly();
    mouse->Click(bird);
    mouse->Release(beside, Qt::RightButton);
    EXPECT_EQ(Hits(), 3);
}

TEST_F(MouseTest, OnlyTheLeftButtonShoots)
{
    const QPoint bird = Inside(form->Image1, 30, 15);
    mouse->Click(bird, Qt::RightButton);
    mouse->Click(bird, Qt::MiddleButton);
    QWheelEvent wheel(bird, WindowOf(*form)->mapToGlobal(bird), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(WidgetOf(*form->Image1), &wheel);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(form->Label5->Caption(), "SCORES=0");
}

TEST_F(MouseTest, OtherButtonsHeldTakeNoCapture)
{
    // A right or middle button held down anywhere, then a left click: the
    // left press goes to the control under the pointer.
    struct Case {
        const char* name;
        Qt::MouseButton other;
        QPoint otherAt;
        bool otherFirstUp;  // the other button is released before the left one
    } const cases[] = {
        {"right held on the background", Qt::RightButton, QPoint(150, 300), false},
        {"middle held on another bird", Qt::MiddleButton, QPoint(330, 315), false},
        {"right held on the bird itself", Qt::RightButton, QPoint(0, 0), false},
        {"right held on START", Qt::RightButton, QPoint(100, 440), false},
        {"right let go between the left press and release", Qt::RightButton, QPoint(150, 300), true},
    };
    form->Image2->SetBounds(300, 300, 73, 33);
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint bird = Inside(form->Image1, 30, 15);
        // A null point, QPoint(0, 0), means the bird itself, whose place is known only at run
        // time.
        const QPoint otherAt = c.otherAt.isNull() ? bird : c.otherAt;
        mouse->Press(otherAt, c.other);
        mouse->Press(bird);
        if (c.otherFirstUp)
            mouse->Release(otherAt, c.other);
        mouse->Release(bird);
        if (!c.otherFirstUp)
            mouse->Release(otherAt, c.other);
        // The cases share one game, so the hits add up from 1 to 5.
        EXPECT_EQ(Hits(), ++expected);
        EXPECT_EQ(form->Game.State.Shot2, 0);
        EXPECT_FALSE(form->RadioButton1->Visible()) << "START was not clicked";
        form->Game.State.Shot1 = 0;
    }

    // The left click reaches a push button the same way.
    mouse->Press(Inside(form->Image1, 30, 15), Qt::RightButton);
    mouse->Click(QPoint(300, 440));
    mouse->Release(Inside(form->Image1, 30, 15), Qt::RightButton);
    EXPECT_TRUE(form->RadioButton2->Visible()) << "PAUSE was clicked";

    // A held left press keeps the bird it took whatever else is pressed.
    form->Button1->Click();
    form->Timer1->SetEnabled(false);
    form->Timer2->SetEnabled(false);
    const QPoint bird = Inside(form->Image1, 30, 15);
    mouse->Press(bird);
    mouse->Click(Inside(form->Image2, 30, 15), Qt::RightButton);
    mouse->Release(bird);
    // One and not six, because the hits started over with the new game.
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(form->Game.State.Shot2, 0);
}

TEST_F(MouseTest, ThePressGoesToTheTopmostControlUnderThePointer)
{
    // Birds stacked on one place: bird 3 lies on top.
    for (TImage* bird : {form->Image1, form->Image2, form->Image3})
        bird->SetBounds(400, 300, 73, 33);
    mouse->Click(QPoint(420, 310));
    EXPECT_EQ(form->Game.State.Shot3, 1);
    EXPECT_EQ(form->Game.State.Shot1 + form->Game.State.Shot2, 0);

    // The countdown lies above every bird and takes the press.
    form->Image2->SetBounds(form->Label4->Left(), form->Label4->Top() + 5, 73, 33);
    // Column 5, row 10 of the label is column 5, row 5 of the bird, so both lie under the pointer.
    mouse->Click(Inside(form->Label4, 5, 10));
    EXPECT_EQ(form->Game.State.Shot2, 0);
    // The verdict too, over its whole extent.
    form->Label3->SetCaption("Хорошая охота! Ваши очки = 10  ");
    // The click below lands 110 pixels into the label; the long caption makes it reach that far.
    form->Image2->SetBounds(form->Label3->Left() + 100, form->Label3->Top(), 73, 33);
    mouse->Click(Inside(form->Image2, 10, 5));
    EXPECT_EQ(form->Game.State.Shot2, 0);
    // A visible level choice covers a bird and is checked by the click.
    form->Button2->Click();
    form->Image1->SetBounds(300, 235, 73, 33);
    mouse->Click(QPoint(310, 245));
    EXPECT_TRUE(form->RadioButton3->Checked());
    EXPECT_EQ(form->Game.State.Shot1, 0);
    EXPECT_EQ(Hits(), 1);
    // A push button covers a falling bird near the ground.
    form->Image1->SetBounds(60, 420, 73, 33);
    mouse->Click(QPoint(70, 440));
    EXPECT_EQ(form->Game.State.Shot1, 0);
    EXPECT_TRUE(form->Timer1->Counting()) << "the press on START started a game";
    form->Button2->Click();
}

TEST_F(MouseTest, ShootingNeverTakesTheFocusFromThePushButton)
{
    mouse->Click(QPoint(100, 440));
    EXPECT_TRUE(form->Button1->Focused());
    form->Timer1->SetEnabled(false);
    form->Timer2->SetEnabled(false);
    mouse->Click(Inside(form->Image1, 30, 15));
    EXPECT_EQ(Hits(), 1);
    EXPECT_TRUE(form->Button1->Focused());
    // Enter goes to whichever widget has the focus. Had the shot taken it from START, no game
    // would start and the count would stay 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Hits(), 0) << "Enter started a new game";
    form->Button2->Click();
}

TEST_F(MouseTest, AnErrorReportCancelsAHeldPress)
{
    const QPoint bird = Inside(form->Image1, 30, 15);
    mouse->Press(bird);
    Guarded([] { throw EFOpenError("b1.jpg"); });
    // Mouse still counts the left button as held, so the release is sent all the same; it must not
    // complete the shot.
    mouse->Release(bird);
    EXPECT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(Hits(), 0);
    mouse->Click(bird);
    EXPECT_EQ(Hits(), 1) << "the next click shoots as usual";
}

TEST_F(MouseTest, ThePointerIsTheCrosshairEverywhere)
{
    form->Button2->Click();  // show the levels
    for (TControl* control : form->Controls())
        EXPECT_EQ(WidgetOf(*control)->cursor().shape(), Qt::CrossCursor) << control->Caption();
}
