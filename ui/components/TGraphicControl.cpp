/*
 * Makes a click out of the press and release that the peer reports. All drawn controls share
 * capture_, which names the one pressed last, so CancelMode can end that press without being told
 * whose it is.
 */
#include "TGraphicControl.h"

#include "WidgetSet.h"

TGraphicControl::TGraphicControl(TForm* parent, std::unique_ptr<ControlPeer> peer)
    : TControl(parent, std::move(peer), false)
{
}

TGraphicControl::~TGraphicControl()
{
    // CancelMode would otherwise call a destroyed control.
    if (capture_ == this)
        capture_ = nullptr;
}

void TGraphicControl::CancelMode()
{
    if (capture_ != nullptr)
        capture_->Blocked();
}

void TGraphicControl::LeftPress(bool doubleClick)
{
    capture_ = this;
    // The second press of a double-click never clicks.
    armed_ = !doubleClick;
}

void TGraphicControl::LeftRelease(int x, int y)
{
    if (capture_ == this)
        capture_ = nullptr;
    if (!armed_)
        return;
    armed_ = false;
    // The far edges lie outside: at width 20, x = 19 clicks and 20 does not.
    if (x >= 0 && x < Width() && y >= 0 && y < Height())
        Click();
}

void TGraphicControl::Blocked()
{
    if (capture_ == this)
        capture_ = nullptr;
    armed_ = false;
}
