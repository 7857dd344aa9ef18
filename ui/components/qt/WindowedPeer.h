#pragma once

#include "WidgetPeer.h"

// A windowed control's peer: a widget of its own that takes the focus.
template <class Interface> class WindowedPeer : public WidgetPeer<Interface> {
public:
    explicit WindowedPeer(QWidget* widget) : WidgetPeer<Interface>(widget)
    {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    bool Focused() const override { return this->widget_->hasFocus(); }
    void SetFocus() override { this->widget_->setFocus(Qt::OtherFocusReason); }
    // Qt would give a radio group's tab stop to the button that last had
    // the focus: a control that is no tab stop takes the focus by a click only.
    void SetTabStop(bool tabStop) override
    {
        this->widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
};
