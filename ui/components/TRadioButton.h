#pragma once

#include "TWinControl.h"

// A radio button. All radio buttons of a window form one group:
// checking one unchecks the others, and only the checked one is a tab stop.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TForm* parent);

    bool Checked() const;
    void SetChecked(bool checked);
    bool TabStop() const override { return Checked(); }

    // Called by the peer once the player's choice has changed the group.
    void Toggled();
};
