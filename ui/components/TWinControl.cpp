#include "TWinControl.h"

#include "TForm.h"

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
