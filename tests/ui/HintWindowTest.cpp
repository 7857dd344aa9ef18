// The hint window alone, at the edges of the screen: where it opens and when
// its text wraps.

#include "THintWindow.h"
#include "UiTestSupport.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QToolTip>
#include <gtest/gtest.h>

#include <string>

namespace {

// The expected position is the pointer's own x with a top PointerDrop below its y. When an edge
// leaves no room, that coordinate must move so the hint ends on the screen's last pixel.
TEST(HintWindowPlacement, OpensBelowThePointerAndStaysInsideTheScreen)
{
    THintWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int drop = THintWindow::PointerDrop;
    struct Case {
        const char* where;
        QPoint pointer;
        bool roomRight;
        bool roomBelow;
    };
    // QRect's right() and bottom() name the last pixel inside, so these pointers are still on the
    // screen. The bottom edge case starts left of centre to leave width for the hint: on a screen
    // 800 wide from 0, x is 399 - 100 = 299.
    const Case cases[] = {
        {"top left", screen.topLeft() + QPoint(10, 10), true, true},
        {"right edge", QPoint(screen.right(), screen.center().y()), false, true},
        {"bottom edge", QPoint(screen.center().x() - 100, screen.bottom()), true, false},
        {"bottom right", screen.bottomRight(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        window.ActivateHint(c.pointer, "Времени осталось");
        ASSERT_TRUE(window.Showing());
        const QRect hint(window.Left(), window.Top(), window.Width(), window.Height());
        EXPECT_TRUE(screen.contains(hint));
        // Comparing against the flag tests both directions: without room on the right, a hint
        // still starting at the pointer fails too.
        EXPECT_EQ(hint.left() == c.pointer.x(), c.roomRight);
        EXPECT_EQ(hint.top() == c.pointer.y() + drop, c.roomBelow);
        if (!c.roomRight) {
            EXPECT_EQ(hint.right(), screen.right());
        }
        if (!c.roomBelow) {
            EXPECT_EQ(hint.bottom(), screen.bottom());
        }
        window.Hide();
        EXPECT_FALSE(window.Showing());
    }
}

TEST(HintWindowPlacement, WrapsOnlyATextWiderThanTheScreen)
{
    THintWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint pointer = screen.topLeft() + QPoint(40, 40);

    window.ActivateHint(pointer, "Убито птиц");
    // Under two line spacings leaves space for a margin but not for a second line.
    EXPECT_LT(window.Height(), 2 * HintLineSpacing());
    EXPECT_LT(window.Width(), screen.width());

    std::string longText;
    const QFontMetrics metrics(QToolTip::font());
    // An empty string has no width, so the text is added at least once. The loop ends when the
    // unwrapped text spans three screen widths or more, which is why at least three lines are
    // expected below.
    while (metrics.horizontalAdvance(QString::fromStdString(longText)) < 3 * screen.width())
        longText += "Очки - чем быстрее птица, тем больше. ";
    window.ActivateHint(pointer, longText);
    EXPECT_EQ(window.Text(), longText);
    EXPECT_LE(window.Width(), screen.width());
    EXPECT_GE(window.Height(), 3 * HintLineSpacing()) << "wrapped onto several lines";
    EXPECT_TRUE(screen.contains(QRect(window.Left(), window.Top(), window.Width(), window.Height())));
}

}  // namespace
