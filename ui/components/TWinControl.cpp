/*
 * Adds a place in the window's tab list and the keyboard focus, which the peer holds.
 */
#include "TWinControl.h"

#include "TForm.h"
#include "WidgetSet.h"

TWinControl::TWinControl(TForm* parent, std::unique_ptr<WinControlPeer> peer)
    : TControl(parent, std::move(peer), true)
{
    parent->AddToTabList(this);
}

// Runs before the base destructor takes the control off the window.
TWinControl::~TWinControl() { Parent()->RemoveFromTabList(this); }

// The cast holds because the constructor accepts only a WinControlPeer.
WinControlPeer& TWinControl::WinPeer() const { return static_cast<WinControlPeer&>(Peer()); }

void TWinControl::SetTabOrder(int tabOrder)
{
    tabOrder_ = tabOrder;
    Parent()->SortTabList();
}

bool TWinControl::Focused() const { return WinPeer().Focused(); }

void TWinControl::SetFocus() { WinPeer().SetFocus(); }
