/*
 * Leaves the checked state to the peer and keeps no copy, so TabStop answers from the peer too.
 */
#include "TRadioButton.h"

#include "TForm.h"
#include "WidgetSet.h"

TRadioButton::TRadioButton(TForm* parent) : TWinControl(parent, NewRadioButtonPeer(*this))
{
    // Starts outside the Tab order; TabStopsChanged lets it in once checked.
    WinPeer().SetTabStop(false);
}

bool TRadioButton::Checked() const { return static_cast<RadioButtonPeer&>(Peer()).Checked(); }

void TRadioButton::SetChecked(bool checked)
{
    // Never unchecked but by checking another of the group.
    if (checked)
        static_cast<RadioButtonPeer&>(Peer()).Check();
}

void TRadioButton::Toggled() { Parent()->TabStopsChanged(); }
