#pragma once

#include "TControl.h"

class WinControlPeer;

// A windowed control: a control of the platform's own, above every drawn
// control, taking the keyboard focus and its own mouse input.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    // Whether Tab stops here; the arrow keys stop at every control.
    virtual bool TabStop() const { return true; }
    // Whether a plain Enter clicks the control while it has the focus; to
    // any other control Enter means nothing.
    virtual bool ClicksOnEnter() const { return false; }

    bool CanFocus() const { return Visible() && Enabled(); }
    bool Focused() const;
    void SetFocus();

protected:
    TWinControl(TForm* parent, std::unique_ptr<WinControlPeer> peer);
    WinControlPeer& WinPeer() const;

private:
    int tabOrder_ = 0;
};
