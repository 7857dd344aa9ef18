/*
 * Drives the real game window through Qt and checks its layout, keyboard focus, painting and
 * scrolling. A window test declares its work directory before the window, so that the window is
 * destroyed first. It then acts through the form's controls or through mouse and key events sent
 * to the widgets behind them, and reads the outcome back from the controls, from Qt's widgets or
 * from grabbed pixels. Layout that follows a resize may arrive later, so it is awaited with
 * WaitUntil before anything that depends on it is checked. Tests that press START pause the game
 * or stop its timers before they end.
 */
#include "PictureDrawing.h"
#include "QtGraphics.h"
#include "QtWidgets.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Box {
    int left, top, width, height;
};

Box BoxOf(const TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// Lets a whole box be checked in one expectation; all four numbers must agree.
bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace

TEST(Window, FirstShowingMatchesTheDefinition)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();

    EXPECT_EQ(FormWindowOf(*form)->windowTitle().toStdString(), "ZUNK!!!");
    EXPECT_EQ(FormWindowOf(*form)->pos(), QPoint(185, 196));
    EXPECT_EQ(form->ClientWidth(), 689);
    EXPECT_EQ(form->ClientHeight(), 478);
    EXPECT_FALSE(HorzScrollBarOf(*form)->isVisible());
    EXPECT_FALSE(VertScrollBarOf(*form)->isVisible());

    // Label3 starts out holding one space, not an empty caption.
    const std::pair<TLabel*, const char*> texts[] = {{form->Label1, "LOOSE!"}, {form->Label2, "HIT"},
        {form->Label3, " "}, {form->Label4, "0:00"}, {form->Label5, "SCORES=0"}};
    for (const auto& [label, text] : texts)
        EXPECT_EQ(label->Caption(), text);

    // Boxes read left, top, width, height. Image4's box is the whole client area of 689 by 478,
    // and the other controls lie on top of it.
    const std::pair<TControl*, Box> places[]
        = {{form->Image1, {592, 72, 73, 33}}, {form->Image2, {584, 120, 73, 33}},
            {form->Image3, {616, 176, 73, 33}}, {form->Image4, {0, 0, 689, 478}},
            {form->Button1, {48, 428, 145, 25}}, {form->Button2, {272, 428, 153, 25}},
            {form->Button3, {496, 428, 153, 25}}, {form->RadioButton1, {272, 184, 169, 25}},
            {form->RadioButton2, {272, 208, 169, 25}}, {form->RadioButton3, {272, 232, 169, 25}}};
    for (const auto& [control, box] : places)
        EXPECT_TRUE(BoxOf(control) == box) << control->Caption();

    // START has the focus at first. Among the levels the tab stop goes with the check, so Tab can
    // reach RadioButton2 and passes over the other two.
    EXPECT_TRUE(form->Button1->Focused());
    EXPECT_FALSE(form->RadioButton1->Checked());
    EXPECT_TRUE(form->RadioButton2->Checked());
    EXPECT_FALSE(form->RadioButton3->Checked());
    EXPECT_FALSE(form->RadioButton1->TabStop());
    EXPECT_TRUE(form->RadioButton2->TabStop());
    EXPECT_FALSE(form->RadioButton3->TabStop());
    // Both timers came out of the definition counting; the creation handler stopped them.
    EXPECT_FALSE(form->Timer1->Counting());
    EXPECT_FALSE(form->Timer2->Counting());
}

TEST(Window, LabelsTakeTheSizeOfTheirTextGrowingToTheRight)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    TLabel* loose = form->Label1;
    const QFontMetrics metrics(ToQFont(loose->Font()));
    // Taken while the caption is still short, so that the check below would notice a longer
    // caption being wrapped onto a second line.
    const int height = loose->Height();

    loose->SetCaption("LOOSE! = 12");
    EXPECT_EQ(loose->Left(), 24);
    EXPECT_EQ(loose->Width(), metrics.horizontalAdvance("LOOSE! = 12"));
    EXPECT_EQ(loose->Height(), height) << "one line, never wrapped";

    TLabel* verdict = form->Label3;
    // An empty caption still takes the width of one space, which then serves as the measure for
    // the long text below.
    verdict->SetCaption("");
    const int emptyWidth = verdict->Width();
    EXPECT_EQ(emptyWidth, QFontMetrics(ToQFont(verdict->Font())).horizontalAdvance(" "));
    // Setting the state and calling the tick handler directly gives Label3 its long text without
    // playing for a minute. Its left edge must stay at 152 while the width passes twenty spaces,
    // so the growth is all to the right.
    form->Game.State.Score = 20;
    form->Game.State.Seconds = 59;
    form->Game.Timer2Timer();
    EXPECT_EQ(verdict->Left(), 152);
    EXPECT_GT(verdict->Width(), 20 * emptyWidth);
}

TEST(Window, ExactlyOneLevelIsCheckedAndIsTheOnlyTabStop)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    form->RadioButton3->SetChecked(true);
    EXPECT_FALSE(form->RadioButton2->Checked());
    EXPECT_TRUE(form->RadioButton3->Checked());
    EXPECT_TRUE(form->RadioButton3->TabStop());
    EXPECT_FALSE(form->RadioButton2->TabStop());
    // Checking a level that is already checked must neither clear it nor bring back another.
    form->RadioButton3->SetChecked(true);
    EXPECT_TRUE(form->RadioButton3->Checked());
    EXPECT_FALSE(form->RadioButton1->Checked() || form->RadioButton2->Checked());
    // A click checks the level and starts nothing.
    QTest::mouseClick(WidgetOf(*form->RadioButton1), Qt::LeftButton);
    EXPECT_TRUE(form->RadioButton1->Checked());
    EXPECT_FALSE(form->RadioButton3->Checked());
    EXPECT_FALSE(form->Timer1->Counting());
}

namespace {

// One key press on a newly shown window: the focus starts at place from in the tab order and must
// end at place to. Places 0 to 2 are START, PAUSE and EXIT, and 3 to 5 are the levels; 4 is
// RadioButton2, the one checked at the start.
struct KeyCase {
    const char* name;
    bool running;  // radio buttons hidden
    int from;  // tab order of the focused control
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
};

// Tab follows the tab stops, while the arrows go to the next visible control whether it is a tab
// stop or not. From EXIT at 2, Tab therefore jumps to the checked level at 4 but Right goes to 3.
// In a game the levels are hidden, so both wrap round to 0.
const KeyCase keyCases[] = {
    {"Tab from EXIT reaches the checked level", false, 2, Qt::Key_Tab, Qt::NoModifier, 4},
    {"Tab from EXIT wraps to START in a game", true, 2, Qt::Key_Tab, Qt::NoModifier, 0},
    {"Shift+Tab from START reaches the checked level", false, 0, Qt::Key_Backtab, Qt::ShiftModifier, 4},
    {"Shift+Tab from START wraps to EXIT in a game", true, 0, Qt::Key_Backtab, Qt::ShiftModifier, 2},
    {"Tab from the level goes on to START", false, 4, Qt::Key_Tab, Qt::NoModifier, 0},
    {"Right from EXIT goes to NOVICE, not a tab stop", false, 2, Qt::Key_Right, Qt::NoModifier, 3},
    {"Left from START wraps to SNIPER", false, 0, Qt::Key_Left, Qt::NoModifier, 5},
    {"Down from SNIPER wraps to START", false, 5, Qt::Key_Down, Qt::NoModifier, 0},
    {"Up from PAUSE goes to START", true, 1, Qt::Key_Up, Qt::NoModifier, 0},
    {"Right from EXIT skips hidden levels", true, 2, Qt::Key_Right, Qt::NoModifier, 0},
    {"Escape does nothing", false, 1, Qt::Key_Escape, Qt::NoModifier, 1},
    // The window's keys act only while Alt is not held.
    {"Alt+Tab stays on EXIT", false, 2, Qt::Key_Tab, Qt::AltModifier, 2},
    {"Alt+Shift+Tab stays on START", false, 0, Qt::Key_Backtab, Qt::AltModifier | Qt::ShiftModifier, 0},
    {"Alt+Right stays on START", false, 0, Qt::Key_Right, Qt::AltModifier, 0},
    {"Alt+Left stays on PAUSE", false, 1, Qt::Key_Left, Qt::AltModifier, 1},
    {"Alt+Down stays on EXIT", false, 2, Qt::Key_Down, Qt::AltModifier, 2},
    {"Alt+Up stays on the level", false, 4, Qt::Key_Up, Qt::AltModifier, 4},
    {"Alt+Down stays on the level", false, 4, Qt::Key_Down, Qt::AltModifier, 4},
    {"Alt+Right stays on the level", false, 4, Qt::Key_Right, Qt::AltModifier, 4},
};

// The order counts from 0; at() throws for a place outside the list instead of reading past its
// end.
TWinControl* ByTabOrder(const TForm1& form, int order)
{
    return form.TabList().at(static_cast<size_t>(order));
}

}  // namespace

TEST(Window, KeysMoveTheFocusInTabOrder)
{
    ScopedWorkDir dir;
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own window, so neither the focus nor a started game carries over from
        // the case before.
        auto form = ShowGameWindow();
        if (c.running) {
            form->Button1->Click();
            form->Button2->SetFocus();  // leave no radio button focused when they hide
        }
        ByTabOrder(*form, c.from)->SetFocus();
        // The key goes to the widget that Qt itself says has the focus, so the press takes the
        // route a player's would.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_TRUE(ByTabOrder(*form, c.to)->Focused());
        EXPECT_TRUE(form->RadioButton2->Checked()) << "no key moves the level";
        // Stops what START set going in the running cases; in the others both timers are stopped
        // already.
        form->SetTimerEnabled(1, false);
        form->SetTimerEnabled(2, false);
    }
}

TEST(Window, EnterClicksOnlyTheFocusedPushButton)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    form->RadioButton2->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form->Timer1->Counting()) << "Enter on a level starts nothing";

    // Button1 keeps the focus for all the presses that follow. When plain Enter starts the game at
    // the end, it shows that the earlier presses were refused for their modifiers and not for a
    // wrong target.
    form->Button1->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(form->Timer1->Counting()) << "Shift+Enter is not Enter";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_FALSE(form->Timer1->Counting()) << "Alt+Enter is not Enter";
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->Timer1->Counting());
    EXPECT_TRUE(form->Timer2->Counting());
    EXPECT_FALSE(form->RadioButton2->Visible());
    EXPECT_TRUE(form->Button1->Focused());
    form->Button2->Click();  // pause, so nothing ticks after the test
}

// A move inside the client area skips the relayout: the edge cases are a
// move across the edge and back, and a move while the bars are up.
TEST(Window, AControlMovedPastTheClientEdgeBringsScrollBarsAndTakesThemBack)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    // The right edge falls at 616 + 73 = 689 and the bottom at 445 + 33 = 478, exactly the client
    // size.
    form->Image2->SetBounds(689 - 73, 478 - 33, 73, 33);
    EXPECT_FALSE(HorzScrollBarOf(*form)->isVisible()) << "touching the edges is still inside";
    EXPECT_FALSE(VertScrollBarOf(*form)->isVisible());

    // The right edge is now at 700 + 73 = 773, so the bar must be able to scroll 773 - 689 = 84
    // pixels. The horizontal bar takes some height away, but the buttons end at 453 of 478, which
    // leaves it 25 pixels before a vertical bar would be needed.
    form->Image2->SetBounds(700, 100, 73, 33);
    ASSERT_TRUE(WaitUntil([&] { return HorzScrollBarOf(*form)->isVisible(); }));
    EXPECT_FALSE(VertScrollBarOf(*form)->isVisible());
    EXPECT_EQ(HorzScrollBarOf(*form)->maximum(), 773 - form->ClientWidth());

    form->Image2->SetBounds(720, 100, 73, 33);
    // Checked without waiting: the move itself must renew the range, here from 773 to 720 + 73 =
    // 793.
    EXPECT_EQ(HorzScrollBarOf(*form)->maximum(), 793 - form->ClientWidth())
        << "the range follows while shown";

    form->Image2->SetBounds(300, 100, 73, 33);
    ASSERT_TRUE(WaitUntil([&] { return !HorzScrollBarOf(*form)->isVisible(); }));
    EXPECT_EQ(form->ClientWidth(), 689);
    EXPECT_EQ(form->ClientHeight(), 478);
}

// Repaints of the background under the birds come from a copy scaled once;
// each must show exactly what scaling the whole picture shows there, at
// every size, for clips of one rectangle and of several.
TEST(Window, BackgroundRepaintsShowTheSamePixelsAsScalingTheWholePicture)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    QWidget* background = WidgetOf(*form->Image4);
    for (const QSize size : {QSize(689, 478), QSize(900, 600)}) {
        FormWindowOf(*form)->resize(size);
        // The picture under test must have its new size before it is compared, or the reference
        // would be scaled differently.
        ASSERT_TRUE(WaitUntil([&] { return background->size() == size; }));
        QImage whole(size, QImage::Format_RGB32);
        QPainter painter(&whole);
        // The reference: the whole picture scaled in one go to this size, against which the
        // partial repaints are held.
        DrawPicture(painter, QRect(QPoint(0, 0), size), form->Image4->Picture);
        // The painter must be finished with the image before its pixels are read.
        painter.end();

        // The last rectangle touches the bottom right corner at either size; at 689 by 478 it
        // starts at 684, 471.
        const QRect rects[] = {{517, 70, 82, 35}, {0, 0, 1, 1}, {1, 3, 250, 9}, {120, 129, 73, 33},
            {size.width() - 5, size.height() - 7, 5, 7}};
        for (int pass = 0; pass < 3; ++pass) {  // first, second and later paints at this size
            for (const QRect& rect : rects) {
                // A grabbed image has its origin at the rectangle's corner, so pixel x, y in it is
                // compared with rect.x() + x, rect.y() + y in the whole picture.
                const QImage shown = background->grab(rect).toImage();
                for (int y = 0; y < rect.height(); ++y) {
                    for (int x = 0; x < rect.width(); ++x)
                        ASSERT_EQ(shown.pixel(x, y), whole.pixel(rect.x() + x, rect.y() + y))
                            << "pass " << pass << " at " << rect.x() + x << ", " << rect.y() + y;
                }
            }
            // The rectangles lie apart, so together they make a clip of several pieces for a
            // single paint. One of them starts at 0, 0, and so does the region's bounding box,
            // which keeps image and widget coordinates the same.
            QRegion region;
            for (const QRect& rect : rects)
                region += rect;
            QImage shown(size, QImage::Format_RGB32);
            // A pixel the paint misses stays magenta, instead of holding leftover memory that
            // could happen to match.
            shown.fill(Qt::magenta);
            background->render(&shown, QPoint(), region);
            for (const QRect& rect : region) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        ASSERT_EQ(shown.pixel(x, y), whole.pixel(x, y))
                            << "pass " << pass << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(Window, TheFocusedControlShowsAFocusMark)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    // Counts the pixels that differ. Both images must have the same size, as only the first one's
    // bounds are used; here they are always grabs of one control.
    const auto changedPixels = [](const QImage& a, const QImage& b) {
        int changed = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                changed += a.pixel(x, y) != b.pixel(x, y);
        }
        return changed;
    };
    // Each control with the focus and without it; the focus goes to a
    // control of the other kind, so that no push button is the default one.
    TWinControl* const controls[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3,
        form->Button1, form->Button2, form->Button3};
    for (TWinControl* control : controls) {
        SCOPED_TRACE(control->Caption());
        // Null for a push button, in which case RadioButton2 is the level checked. The check is
        // settled before the first grab, so the images compared below differ by the focus and not
        // by a changed check.
        auto* level = dynamic_cast<TRadioButton*>(control);
        (level ? level : form->RadioButton2)->SetChecked(true);
        TWinControl* elsewhere = level ? static_cast<TWinControl*>(form->Button1) : form->RadioButton2;
        elsewhere->SetFocus();
        // The order matters: without the focus, with it, and without it again, so that the last
        // grab can be held against the first.
        const QImage plain = WidgetOf(*control)->grab().toImage();
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
        const QImage focused = WidgetOf(*control)->grab().toImage();
        // The threshold grows with the control: one 25 pixels high must change in at least 50
        // pixels.
        EXPECT_GE(changedPixels(plain, focused), 2 * control->Height()) << "no mark, or hardly one";
        elsewhere->SetFocus();
        EXPECT_EQ(changedPixels(plain, WidgetOf(*control)->grab().toImage()), 0) << "the mark stays behind";
    }
}

TEST(Window, ResizingMovesOnlyTheBackgroundAndScrollsWhenTooSmall)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    QWidget* window = FormWindowOf(*form);

    // Image3 ends at 616 + 73 = 689 and the buttons at 428 + 25 = 453, so 600 by 400 is too small
    // both ways.
    window->resize(600, 400);
    ASSERT_TRUE(WaitUntil([&] { return HorzScrollBarOf(*form)->isVisible(); }));
    EXPECT_TRUE(VertScrollBarOf(*form)->isVisible());
    EXPECT_EQ(form->ClientWidth(), 600 - VertScrollBarOf(*form)->width());
    // The background spans the scroll range, not just the client area.
    EXPECT_GE(form->Image4->Width(), 689);
    EXPECT_GE(form->Image4->Height(), 453);

    // Only the direction that overflows gets a bar.
    window->resize(720, 440);
    // A height of 440 is still short of 453, but a width of 720 leaves 31 pixels beyond 689 for
    // the vertical bar, so the horizontal one can go.
    ASSERT_TRUE(WaitUntil([&] { return !HorzScrollBarOf(*form)->isVisible(); }));
    EXPECT_TRUE(VertScrollBarOf(*form)->isVisible());

    window->resize(689, 478);
    ASSERT_TRUE(WaitUntil([&] { return !VertScrollBarOf(*form)->isVisible(); }));
    EXPECT_EQ(form->ClientWidth(), 689);

    window->resize(900, 600);
    ASSERT_TRUE(WaitUntil([&] { return form->ClientWidth() == 900; }));
    EXPECT_EQ(form->ClientHeight(), 600);
    EXPECT_TRUE(BoxOf(form->Image4) == (Box {0, 0, 900, 600}));
    EXPECT_TRUE(BoxOf(form->Button3) == (Box {496, 428, 153, 25}));
    form->Button1->Click();
    EXPECT_EQ(form->Image1->Left(), 800) << "birds come back at the new client width less 100";
    form->Button2->Click();
}

// Qt skips painting the window's background beneath the controls only while
// a control that shows fills the client area.
TEST(Window, TheBackgroundIsLeftUnpaintedOnlyWhileAControlFillsTheWindow)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    // Asks Qt for the attribute anew at each call, as the steps below switch it off and on.
    const auto opaque = [&] { return SurfaceOf(*form)->testAttribute(Qt::WA_OpaquePaintEvent); };
    EXPECT_TRUE(opaque());
    form->Image4->SetVisible(false);
    EXPECT_FALSE(opaque()) << "nothing covers the window";
    form->Image4->SetVisible(true);
    EXPECT_TRUE(opaque());

    form->Image4->SetAlign(TAlign::alNone);
    EXPECT_FALSE(opaque()) << "the picture no longer follows the window";
    // Without alignment the picture keeps the small box it is given. The same picture must be
    // stretched back to the client area once alClient returns.
    form->Image4->SetBounds(0, 0, 100, 100);
    EXPECT_TRUE(BoxOf(form->Image4) == (Box {0, 0, 100, 100}));
    form->Image4->SetAlign(TAlign::alClient);
    EXPECT_TRUE(opaque());
    EXPECT_TRUE(BoxOf(form->Image4) == (Box {0, 0, 689, 478})) << "aligned again, it fills the window";
}

// A face the desktop has is used as it is; only a missing one is drawn in
// the first of its substitutes the desktop has.
TEST(Window, AFaceIsSubstitutedOnlyWhereTheDesktopLacksIt)
{
    // QFontInfo tells which face was really chosen, whereas the QFont would just repeat the name
    // asked for.
    const auto drawnIn = [](const std::string& face) { return QFontInfo(ToQFont(TFont {face})).family(); };
    // The test means something only if this face is installed and the made-up one below is not, so
    // both are asserted before use.
    ASSERT_TRUE(QFontDatabase::hasFamily("DejaVu Serif"));
    SubstituteMissingFace("DejaVu Serif", "Liberation Mono");
    EXPECT_EQ(drawnIn("DejaVu Serif"), "DejaVu Serif");

    const std::string missing = "Zunk Missing Face";
    ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromStdString(missing)));
    // The list is tried in order: its first face is missing too, so the second is taken, and the
    // installed DejaVu Serif after it is not reached.
    SubstituteMissingFace(missing, {"Zunk Other Missing Face", "Liberation Mono", "DejaVu Serif"});
    EXPECT_EQ(drawnIn(missing), "Liberation Mono") << "the first installed substitute";
    SubstituteMissingFace(missing, "DejaVu Serif");
    EXPECT_EQ(drawnIn(missing), "DejaVu Serif") << "a later substitution replaces the earlier";
    // An empty list must also replace what was set before, or the missing face would still be
    // drawn in DejaVu Serif.
    SubstituteMissingFace(missing, std::vector<std::string> {});
    EXPECT_NE(drawnIn(missing), "DejaVu Serif") << "with none installed, the desktop's choice";
}

TEST(Window, AScrollArrowMovesTheContentALine)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    FormWindowOf(*form)->resize(400, 300);
    ASSERT_TRUE(WaitUntil(
        [&] { return HorzScrollBarOf(*form)->isVisible() && VertScrollBarOf(*form)->isVisible(); }));
    // The arrows sit at the ends of each bar, as long as the bar is thick.
    QScrollBar* vbar = VertScrollBarOf(*form);
    // Half the thickness in from an end is the middle of the arrow there. With a bar 16 pixels
    // thick, the down arrow is clicked at x = 8, 8 pixels above the bottom end.
    const int thick = vbar->width();
    QTest::mouseClick(vbar, Qt::LeftButton, {}, QPoint(thick / 2, vbar->height() - thick / 2));
    // One line is 20 pixels. The surface holding the controls moves against the bar, so its y
    // becomes -20.
    EXPECT_EQ(vbar->value(), 20);
    EXPECT_EQ(SurfaceOf(*form)->y(), -20) << "the controls scroll with the bar";
    QTest::mouseClick(vbar, Qt::LeftButton, {}, QPoint(thick / 2, thick / 2));
    EXPECT_EQ(vbar->value(), 0);

    QScrollBar* hbar = HorzScrollBarOf(*form);
    // Takes the horizontal bar to be as thick as the vertical one, so the same half thickness
    // finds its right arrow.
    QTest::mouseClick(hbar, Qt::LeftButton, {}, QPoint(hbar->width() - thick / 2, thick / 2));
    EXPECT_EQ(hbar->value(), 20);
    EXPECT_EQ(SurfaceOf(*form)->x(), -20);
}
