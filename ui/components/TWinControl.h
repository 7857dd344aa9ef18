#pragma once

#include "TControl.h"

class QRect;

// A windowed control: a platform widget of its own, above every drawn
// control, taking the keyboard focus and its own mouse input.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    virtual bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    bool CanFocus() const { return Visible() && Enabled(); }
    bool Focused() const;
    void SetFocus();

    // Called by the widget after it painted itself: frames around (its
    // text) while it has the focus.
    static void PaintFocusFrame(QWidget& widget, const QRect& around);

protected:
    TWinControl(TForm* parent, QWidget* widget);

private:
    int tabOrder_ = 0;
    bool tabStop_ = true;
};
