#include "TWinControl.h"

#include "TForm.h"

#include <QPainter>
#include <QWidget>

TWinControl::TWinControl(TForm* parent, QWidget* widget) : TControl(parent, widget, true)
{
    widget->setFocusPolicy(Qt::StrongFocus);
    parent->AddToTabList(this);
}

TWinControl::~TWinControl() { Parent()->RemoveFromTabList(this); }

void TWinControl::SetTabOrder(int tabOrder)
{
    tabOrder_ = tabOrder;
    Parent()->SortTabList();
}

bool TWinControl::Focused() const { return Handle()->hasFocus(); }

void TWinControl::SetFocus() { Handle()->setFocus(Qt::OtherFocusReason); }

// The style frames the focus only after Qt's own Tab handling, which never
// runs here (the window moves the focus itself), and then faintly, lost on
// a coloured level. A dotted line in the text's colour is legible wherever
// the text is, and only the control with the focus has one.
void TWinControl::PaintFocusFrame(QWidget& widget, const QRect& around)
{
    if (!widget.hasFocus())
        return;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(widget.foregroundRole()), 1, Qt::DotLine));
    painter.drawRect(around.adjusted(0, 0, -1, -1));
}
