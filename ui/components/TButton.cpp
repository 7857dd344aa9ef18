/*
 * Gives the push button the peer that NewButtonPeer makes for it.
 */
#include "TButton.h"

#include "WidgetSet.h"

TButton::TButton(TForm* parent) : TWinControl(parent, NewButtonPeer(*this)) {}
