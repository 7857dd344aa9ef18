#pragma once

#include <QAccessibleWidget>

class DrawnWidget;
class TLabel;

// What assistive technology sees of a drawn control, which Qt would show as
// an anonymous filler: a label is static text named and read by its
// caption, a picture a graphic named by its accessible name. The hint is
// the description (kept on the widget by the control). Neither takes focus.
class DrawnAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DrawnAccessible(DrawnWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text interface, offered by labels only: one line, no caret, no
    // selection.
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
    // The label this stands for; null for any other drawn control.
    const TLabel* Label() const;
    QString Caption() const;
};
