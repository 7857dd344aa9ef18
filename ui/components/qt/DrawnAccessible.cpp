#include "DrawnAccessible.h"

#include "DrawnWidget.h"
#include "QtWidgets.h"
#include "TControl.h"

#include <QFontMetrics>

DrawnAccessible::DrawnAccessible(DrawnWidget* widget) : QAccessibleWidget(widget) {}

// Asked afresh each time: Qt may ask while the control is still being
// built, before it is marked on its widget or while only its base part
// exists, and then it is a plain one.
TAccessibleRole DrawnAccessible::Role() const
{
    const TControl* control = ControlOf(widget());
    return control != nullptr ? control->AccessibleRole() : TAccessibleRole::Plain;
}

QString DrawnAccessible::Caption() const
{
    if (Role() != TAccessibleRole::Text)
        return {};
    return QString::fromStdString(ControlOf(widget())->Caption());
}

QAccessible::Role DrawnAccessible::role() const
{
    switch (Role()) {
    case TAccessibleRole::Text:
        return QAccessible::StaticText;
    case TAccessibleRole::Picture:
        return QAccessible::Graphic;
    case TAccessibleRole::Plain:
        break;
    }
    return QAccessible::Client;
}

QString DrawnAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && Role() == TAccessibleRole::Text)
        return Caption();
    return QAccessibleWidget::text(t);
}

void* DrawnAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return Role() == TAccessibleRole::Text ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(type);
}

QString DrawnAccessible::text(int startOffset, int endOffset) const
{
    const QString caption = Caption();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(caption.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(caption.size()));
    return caption.mid(startOffset, endOffset - startOffset);
}

int DrawnAccessible::characterCount() const { return static_cast<int>(Caption().size()); }

// A text control draws its caption as one line from its top-left corner.
QRect DrawnAccessible::characterRect(int offset) const
{
    const QString caption = Caption();
    if (offset < 0 || offset >= caption.size())
        return {};
    const QFontMetrics metrics(widget()->font());
    const int left = metrics.horizontalAdvance(caption.left(offset));
    const int width = metrics.horizontalAdvance(caption.mid(offset, 1));
    return {widget()->mapToGlobal(QPoint(left, 0)), QSize(width, metrics.height())};
}

int DrawnAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(local))
        return -1;
    const QString caption = Caption();
    const QFontMetrics metrics(widget()->font());
    for (int i = 0; i < caption.size(); ++i) {
        if (local.x() < metrics.horizontalAdvance(caption.left(i + 1)))
            return i;
    }
    return -1;
}

void DrawnAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

// One font and one colour for the whole line: no attributes to tell.
QString DrawnAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
