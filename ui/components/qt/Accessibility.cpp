#include "Accessibility.h"

#include "DrawnAccessible.h"
#include "DrawnWidget.h"
#include "FormWindow.h"

#include <QAccessible>

namespace {

QAccessibleInterface* CreateInterface(const QString&, QObject* object)
{
    // Neither class declares its own meta-object, so Qt would take both for
    // plain widgets: the window for a nameless client area, not a frame.
    if (auto* drawn = dynamic_cast<DrawnWidget*>(object))
        return new DrawnAccessible(drawn);
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(CreateInterface); }

void NotifyTextChanged(QWidget* widget, const std::string& before, const std::string& after)
{
    // Nobody listens: spare building the interface and the events.
    if (!QAccessible::isActive())
        return;
    // The name is the text: readers that follow names hear the new one, and
    // those that follow the text see it replaced as a whole.
    QAccessibleEvent renamed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleTextUpdateEvent replaced(
        widget, 0, QString::fromStdString(before), QString::fromStdString(after));
    QAccessible::updateAccessibility(&replaced);
}
