/*
 * Answers Qt's accessibility queries for a drawn control by looking up the control behind the
 * widget on each call, so nothing is cached here. Whether Label() finds a label decides the role,
 * the fallback name and whether the text interface is offered. The text methods then work on
 * Caption(), with offsets counted in QString's UTF-16 units.
 */
#include "DrawnAccessible.h"

#include "DrawnWidget.h"
#include "TImage.h"
#include "TLabel.h"

#include <QFontMetrics>

DrawnAccessible::DrawnAccessible(DrawnWidget* widget) : QAccessibleWidget(widget) {}

// Asked afresh each time: Qt may ask while the control is still being built.
const TLabel* DrawnAccessible::Label() const
{
    // The static_cast holds because the constructor accepts nothing but a DrawnWidget; the
    // dynamic_cast gives null when the control is not a label.
    return dynamic_cast<const TLabel*>(&static_cast<DrawnWidget*>(widget())->Control());
}

QString DrawnAccessible::Caption() const
{
    const TLabel* label = Label();
    return label != nullptr ? QString::fromStdString(label->Caption()) : QString();
}

QAccessible::Role DrawnAccessible::role() const
{
    if (Label() != nullptr)
        return QAccessible::StaticText;
    if (dynamic_cast<const TImage*>(&static_cast<DrawnWidget*>(widget())->Control()) != nullptr)
        return QAccessible::Graphic;
    return QAccessible::Client;
}

QString DrawnAccessible::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins; the caption stands in when that name is empty.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && Label() != nullptr)
        return Caption();
    return QAccessibleWidget::text(t);
}

void* DrawnAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*: the text interface is the second base, so
    // its address can differ from this.
    if (type == QAccessible::TextInterface)
        return Label() != nullptr ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(type);
}

QString DrawnAccessible::text(int startOffset, int endOffset) const
{
    const QString caption = Caption();
    // The end is clamped against the clamped start, so the length is never negative. For "Score",
    // 3 to 99 gives "re" and 4 to 2 gives an empty string.
    startOffset = std::clamp(startOffset, 0, static_cast<int>(caption.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(caption.size()));
    return caption.mid(startOffset, endOffset - startOffset);
}

int DrawnAccessible::characterCount() const { return static_cast<int>(Caption().size()); }

// The label draws its caption as one line from its top-left corner.
QRect DrawnAccessible::characterRect(int offset) const
{
    const QString caption = Caption();
    if (offset < 0 || offset >= caption.size())
        return {};
    const QFontMetrics metrics(widget()->font());
    // The left edge is the width of all the text before the character, measured in the widget's
    // font.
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
        // Picks the first character whose right edge lies beyond the point. With right edges at 6,
        // 12 and 18, x = 6 gives 1 and x = 18 gives -1.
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
