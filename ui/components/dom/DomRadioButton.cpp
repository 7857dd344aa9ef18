#include "DomRadioButton.h"

#include "TRadioButton.h"

DomRadioButton::DomRadioButton(TRadioButton& button) : WindowedPeer(button, KindRadio), button_(button) {}

void DomRadioButton::SetColor(TColor color) { dom_background(Handle(), CssColor(color).c_str()); }

bool DomRadioButton::Checked() const { return dom_checked(Handle()) != 0; }

// Checked by the program, the group changes as when the player checks it.
void DomRadioButton::Check()
{
    if (Checked())
        return;
    dom_check(Handle());
    button_.Toggled();
}

void DomRadioButton::Toggled() { button_.Toggled(); }

std::unique_ptr<RadioButtonPeer> NewRadioButtonPeer(TRadioButton& button)
{
    return std::make_unique<DomRadioButton>(button);
}
