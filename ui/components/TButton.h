#pragma once

#include "TWinControl.h"

// A push button: its own click report (mouse, Space, or Enter while it has
// the focus) runs OnClick.
class TButton : public TWinControl {
public:
    explicit TButton(TForm* parent);

    bool ClicksOnEnter() const override { return true; }
};
