/*
 * Makes push buttons as KindButton elements, with clicks and focus left to WindowedPeer.
 */
#include "DomButton.h"

#include "TButton.h"

DomButton::DomButton(TButton& button) : WindowedPeer(button, KindButton) {}

std::unique_ptr<WinControlPeer> NewButtonPeer(TButton& button) { return std::make_unique<DomButton>(button); }
