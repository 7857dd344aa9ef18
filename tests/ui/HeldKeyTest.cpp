#include "UiTestSupport.h"

#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The keys that act at their press, with their X11 key codes, as the
// platform hands them to Qt.
struct ActingKey {
    Qt::Key key;
    quint32 code;
    const char* name;
};
const ActingKey kReturn {Qt::Key_Return, 36, "Return"};
const ActingKey kEnter {Qt::Key_Enter, 104, "Enter"};
const ActingKey kEscape {Qt::Key_Escape, 9, "Escape"};

void Send(QWindow* window, QEvent::Type type, const ActingKey& key, ulong time, bool flagged = false)
{
    QWindowSystemInterface::handleExtendedKeyEvent(
        window, time, type, key.key, Qt::NoModifier, key.code, 0, 0, QString(), flagged);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// The two ways a held key's repeat reaches the program: marked as such
// (Windows, Wayland, and X11 when Qt has seen the pair whole), or on X11 as
// a release and a press at the same moment that Qt did not tell apart.
void Repeat(QWindow* window, const ActingKey& key, bool flagged, ulong& time)
{
    time += 40;
    if (!flagged)
        Send(window, QEvent::KeyRelease, key, time);
    Send(window, QEvent::KeyPress, key, time, flagged);
}

void FreshPress(QWindow* window, const ActingKey& key, ulong& time)
{
    Send(window, QEvent::KeyRelease, key, time += 40);
    Send(window, QEvent::KeyPress, key, time += 90);
}

}  // namespace

// A key left down (a stuck key, or an input tool that died between press and
// release) repeats for ever: no repeat may click START again.
TEST(HeldKey, EnterHeldDownClicksTheFocusedButtonOnlyAtItsFirstPress)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    ASSERT_TRUE(form->Button1->Focused());
    ulong time = 1000;
    for (const bool flagged : {true, false}) {
        for (const ActingKey& key : {kReturn, kEnter}) {
            Repeat(WindowOf(*form), key, flagged, time);
            EXPECT_FALSE(form->Timer1->Counting())
                << "a repeat of " << key.name << " clicked START" << (flagged ? "" : " (same moment)");
        }
    }
    FreshPress(WindowOf(*form), kReturn, time);
    EXPECT_TRUE(form->Timer1->Counting()) << "a fresh Return did not click START";
    form->Button2->Click();
}

// The error box opens while the key that started the game is still down: its
// repeats must leave the box for the player to read.
TEST(HeldKey, RepeatsOfAKeyHeldDownLeaveAModalBoxOpen)
{
    QMessageBox box(QMessageBox::Critical, "zunk", "Cannot open file b1.jpg.", QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::string> closedBy;
    QTimer::singleShot(0, &box, [&] {
        ulong time = 1000;
        for (const bool flagged : {true, false}) {
            for (const ActingKey& key : {kReturn, kEnter, kEscape}) {
                Repeat(box.windowHandle(), key, flagged, time);
                if (!box.isVisible()) {
                    closedBy.push_back(std::string(key.name) + (flagged ? " flagged" : " same moment"));
                    box.show();
                }
            }
        }
        FreshPress(box.windowHandle(), kReturn, time);
    });
    // Should the fresh press not close it either, the test must still end.
    QTimer::singleShot(5000, &box, [&] { box.done(-1); });
    box.exec();
    EXPECT_TRUE(closedBy.empty()) << "repeats closed the box: " << ::testing::PrintToString(closedBy);
    EXPECT_EQ(box.result(), QMessageBox::Ok) << "a fresh Return did not close the box";
}
