#include "TGraphicControl.h"

#include "DrawnWidget.h"
#include "TForm.h"

TGraphicControl::TGraphicControl(TForm* parent) : TControl(parent, new DrawnWidget(*this), false) {}

TGraphicControl::~TGraphicControl()
{
    if (capture_ == this)
        capture_ = nullptr;
}

void TGraphicControl::SetEnabled(bool enabled)
{
    TControl::SetEnabled(enabled);
    // Qt's hit test passes over hidden children but not disabled ones.
    Handle()->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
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
    if (x >= 0 && x < Width() && y >= 0 && y < Height())
        Click();
}

void TGraphicControl::Blocked()
{
    if (capture_ == this)
        capture_ = nullptr;
    armed_ = false;
}
