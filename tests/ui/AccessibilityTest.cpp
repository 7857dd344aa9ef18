// What assistive technology finds in the window, through Qt's own
// accessibility interfaces: the tree, roles, names, hints as descriptions,
// states, and which label changes it is told of.

#include "QtWidgets.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <string>
#include <vector>

namespace {

// Qt makes the interface at the first query and keeps it, so callers must not delete it.
QAccessibleInterface* Accessible(const TControl* control)
{
    return QAccessible::queryAccessibleInterface(WidgetOf(*control));
}

std::string Text(QAccessibleInterface* iface, QAccessible::Text t) { return iface->text(t).toStdString(); }

// One notification as it was heard. The two strings are filled for TextUpdated and stay empty for
// other types.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    std::string removed, inserted;
};

// Every notification that would reach assistive technology. Qt tells no
// one while no assistive technology is active, so the test switches the
// platform's accessibility on, as a screen reader would.
class Listener {
public:
    // The list is static and may still hold what an earlier Listener heard, so it is emptied
    // first. The handler is in place before accessibility goes active, so nothing told from then
    // on is missed.
    Listener()
    {
        events_.clear();
        previous_ = QAccessible::installUpdateHandler(Record);
        Platform()->setActive(true);
    }
    // Undone in the reverse order: notifications stop before the earlier handler comes back.
    ~Listener()
    {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }

    // The name and text changes told of this control.
    std::vector<Heard> Changes(const TControl* control) const
    {
        std::vector<Heard> found;
        for (const Heard& e : events_) {
            // Other events, such as focus or state changes, are heard too and left out here, so
            // the tests can count exact numbers.
            if (e.object == WidgetOf(*control)
                && (e.type == QAccessible::NameChanged || e.type == QAccessible::TextUpdated))
                found.push_back(e);
        }
        return found;
    }
    void Clear() { events_.clear(); }

private:
    static QPlatformAccessibility* Platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    // Qt takes a plain function pointer as its handler, so this is static and writes to a static
    // list. The event lives only as long as the call, so its values are copied out.
    static void Record(QAccessibleEvent* event)
    {
        Heard heard {event->object(), event->type(), {}, {}};
        if (event->type() == QAccessible::TextUpdated) {
            // The cast holds only for this event type, which the condition has just checked.
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            heard.removed = update->textRemoved().toStdString();
            heard.inserted = update->textInserted().toStdString();
        }
        events_.push_back(heard);
    }

    static inline std::vector<Heard> events_;
    QAccessible::UpdateHandler previous_;
};

}  // namespace

TEST(Accessibility, WindowHoldsEveryControlInStackingOrder)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(FormWindowOf(*form));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(Text(window, QAccessible::Name), "ZUNK!!!");

    // The controls lie on the client area, bottom to top as they are drawn.
    QAccessibleInterface* client = Accessible(form->Image4)->parent();
    ASSERT_NE(client, nullptr);
    // The controls are not direct children of the window: the client area stands between them, so
    // a control's parent's parent is the window.
    EXPECT_EQ(client->parent()->object(), FormWindowOf(*form));
    // The place in this list is the expected child index. Label1 and Label2 come before Image2 and
    // Image3, so those two pictures are drawn over them.
    const TControl* order[] = {form->Image4, form->Image1, form->Label1, form->Label2, form->Image2,
        form->Image3, form->Label3, form->Label4, form->Label5, form->Button1, form->Button2, form->Button3,
        form->RadioButton1, form->RadioButton2, form->RadioButton3};
    // Fatal, because the loop below runs up to childCount and would read past the end of order if
    // there were more children.
    ASSERT_EQ(client->childCount(), static_cast<int>(std::size(order)));
    for (int i = 0; i < client->childCount(); ++i)
        EXPECT_EQ(client->child(i)->object(), WidgetOf(*order[i])) << "child " << i;
}

TEST(Accessibility, RolesNamesHintsAndStates)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();

    struct Case {
        const TControl* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
        bool focusable, checked;
    };
    // The state of a window just opened: HUNTER is the one level checked, and Label3's caption is
    // a single space, which is also its accessible name.
    const Case cases[] = {
        {form->Image4, QAccessible::Graphic, "Landscape", "", false, false},
        {form->Image1, QAccessible::Graphic, "Duck 1", "", false, false},
        {form->Image2, QAccessible::Graphic, "Duck 2", "", false, false},
        {form->Image3, QAccessible::Graphic, "Duck 3", "", false, false},
        {form->Label1, QAccessible::StaticText, "LOOSE!", "Упущено добычи", false, false},
        {form->Label2, QAccessible::StaticText, "HIT", "Убито птиц", false, false},
        {form->Label3, QAccessible::StaticText, " ", "", false, false},
        {form->Label4, QAccessible::StaticText, "0:00", "Времени осталось", false, false},
        {form->Label5, QAccessible::StaticText, "SCORES=0",
            "Очки - чем быстрее птица, тем больше. Итоговые очки уменьшаются на количество упущеных птиц.",
            false, false},
        {form->Button1, QAccessible::Button, "START", "", true, false},
        {form->Button2, QAccessible::Button, "PAUSE", "", true, false},
        {form->Button3, QAccessible::Button, "EXIT", "", true, false},
        {form->RadioButton1, QAccessible::RadioButton, "NOVICE", "Легкий уровень сложности", true, false},
        {form->RadioButton2, QAccessible::RadioButton, "HUNTER", "Средний уровень сложности", true, true},
        {form->RadioButton3, QAccessible::RadioButton, "SNIPER", "Тяжелый уровень сложности", true, false},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* iface = Accessible(c.control);
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->role(), c.role) << c.name;
        EXPECT_EQ(Text(iface, QAccessible::Name), c.name);
        EXPECT_EQ(Text(iface, QAccessible::Description), c.description) << c.name;
        // The state fields are one-bit integers, turned into bool to be compared with the table's.
        EXPECT_EQ(bool(iface->state().focusable), c.focusable) << c.name;
        EXPECT_EQ(bool(iface->state().checked), c.checked) << c.name;
        EXPECT_FALSE(iface->state().invisible) << c.name;
        // Labels can be read as text as well; pictures have none.
        QAccessibleTextInterface* text = iface->textInterface();
        if (c.role == QAccessible::StaticText) {
            // Fatal, as the next line reads through the pointer.
            ASSERT_NE(text, nullptr) << c.name;
            EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), c.name);
        } else if (c.role == QAccessible::Graphic) {
            EXPECT_EQ(text, nullptr) << c.name;
        }
    }
}

TEST(Accessibility, FollowsTheLevelChoiceAndLaterHints)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();

    // HUNTER is checked at the start, so choosing SNIPER must also clear RadioButton2, as the two
    // lines below test.
    form->RadioButton3->SetChecked(true);
    EXPECT_TRUE(Accessible(form->RadioButton3)->state().checked);
    EXPECT_FALSE(Accessible(form->RadioButton2)->state().checked);
    // Hidden during a game, as the player sees it.
    form->RadioButton3->SetVisible(false);
    EXPECT_TRUE(Accessible(form->RadioButton3)->state().invisible);

    // Only the part before "|" is shown as a hint, and only it describes.
    form->Label3->SetHint("Verdict|The final score and what it means");
    form->RadioButton1->SetHint("Easy|Slow birds");
    EXPECT_EQ(Text(Accessible(form->Label3), QAccessible::Description), "Verdict");
    EXPECT_EQ(Text(Accessible(form->RadioButton1), QAccessible::Description), "Easy");
}

TEST(Accessibility, LabelTellsOnlyRealChanges)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    // Made after the window, so what is told while the window is built does not count. It is also
    // destroyed before the window, while the platform objects it uses still stand.
    Listener listener;

    form->Label4->SetCaption("0:00");
    EXPECT_TRUE(listener.Changes(form->Label4).empty()) << "the same text was announced";

    form->Label4->SetCaption("0:59");
    const std::vector<Heard> heard = listener.Changes(form->Label4);
    // One real change is told twice, first as a new name and then as a text update. Fatal, since
    // both entries are read below.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, QAccessible::NameChanged);
    EXPECT_EQ(heard[1].type, QAccessible::TextUpdated);
    EXPECT_EQ(heard[1].removed, "0:00");
    EXPECT_EQ(heard[1].inserted, "0:59");
    EXPECT_EQ(Text(Accessible(form->Label4), QAccessible::Name), "0:59");
}

TEST(Accessibility, FlightStepsAnnounceEachCounterOnce)
{
    ScopedWorkDir dir;
    auto form = ShowGameWindow();
    Listener listener;

    // Five steps rewrite both counters five times with the same numbers:
    // no bird reaches the left edge or is hit this early.
    form->Game.Button1Click();
    // The handler is called directly, so five steps take no waiting.
    for (int step = 0; step < 5; ++step)
        form->Game.Timer1Timer();
    const auto missed = listener.Changes(form->Label1);
    const auto hits = listener.Changes(form->Label2);
    // The first write turns "LOOSE!" into "LOOSE! = 0", which makes two notifications. The later
    // writes repeat the same text and add none, so the count is 2 and not 10.
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[1].inserted, "LOOSE! = 0");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].inserted, "HIT = 0");
    // START cleared the verdict; the clock and the score were not written.
    EXPECT_EQ(listener.Changes(form->Label3).size(), 2u);
    EXPECT_TRUE(listener.Changes(form->Label4).empty());
    EXPECT_TRUE(listener.Changes(form->Label5).empty());
}
