#pragma once

#include "WindowedPeer.h"

class TRadioButton;

// A radio button: the browser's own, one group a window. The browser checks
// the one the player picks (a click, the arrow keys) and unchecks the rest.
class DomRadioButton : public WindowedPeer<RadioButtonPeer> {
public:
    explicit DomRadioButton(TRadioButton& button);

    void SetColor(TColor color) override;
    bool Checked() const override;
    void Check() override;

private:
    void Toggled() override;

    TRadioButton& button_;
};
