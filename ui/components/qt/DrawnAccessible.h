#pragma once

#include <QAccessibleWidget>

#include "TControl.h"

class DrawnWidget;

// What assistive technology sees of a drawn control, which Qt would show as
// an anonymous filler: the control's role says whether it is static text,
// named and read by its caption, or a graphic named by its accessible name.
// The hint is the description (kept on the widget by the control). No drawn
// control takes the focus.
class DrawnAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DrawnAccessible(DrawnWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text interface, offered by text controls only: one line, no caret,
    // no selection.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TAccessibleRole Role() const;
    // The text a text control reads as; empty for any other.
    QString Caption() const;
};
