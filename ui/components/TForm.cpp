/*
 * Keeps the window's lists of controls and moves the focus among them, leaving layout, scrolling
 * and the focus itself to the peer. Controls enter and leave the lists from their own constructors
 * and destructors, so both lists hold plain pointers while owned_ holds the components that Make
 * created. Tab and arrow movement both end in FindNextControl, which walks the tab list in its
 * sorted order.
 */
#include "TForm.h"

#include "Guard.h"
#include "TApplication.h"
#include "TWinControl.h"
#include "WidgetSet.h"

#include <algorithm>

TForm::TForm() : peer_(NewFormPeer(*this)) {}

// The controls' destructors call back into RemoveControl and RemoveFromTabList, so the lists and
// the peer must outlive them.
TForm::~TForm()
{
    // Controls go first: each leaves the window before the window goes.
    while (!owned_.empty())
        owned_.pop_back();
}

void TForm::SetCaption(const std::string& caption) { peer_->SetCaption(caption); }

void TForm::SetPosition(int left, int top) { peer_->SetPosition(left, top); }

void TForm::SetClientSize(int width, int height)
{
    peer_->SetClientSize(width, height);
    Relayout();
}

int TForm::ClientWidth() const { return peer_->ClientWidth(); }

int TForm::ClientHeight() const { return peer_->ClientHeight(); }

void TForm::SetCursor(TCursor cursor) { peer_->SetCursor(cursor); }

void TForm::Show()
{
    Relayout();
    // A focus set before the window is shown is kept; otherwise the first tab stop that can take
    // it gets it.
    if (ActiveControl() == nullptr) {
        if (TWinControl* first = FindNextControl(nullptr, true, true))
            first->SetFocus();
    }
    peer_->Show();
}

void TForm::Close() { peer_->Close(); }

bool TForm::IsMainForm() const { return Application != nullptr && Application->MainForm() == this; }

void TForm::DoCreate()
{
    Guarded([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::InsertControl(TControl* control)
{
    controls_.push_back(control);
    peer_->ControlInserted(*control);
}

void TForm::RemoveControl(TControl* control)
{
    // Reached from the base destructor: the control's subclass parts are already gone, and only
    // what TControl itself holds may be used.
    std::erase(controls_, control);
    peer_->ControlRemoved(*control);
}

// Joined by the windowed control itself once it is one: the base part that
// inserts a control knows nothing of tab stops yet.
void TForm::AddToTabList(TWinControl* control) { tabList_.push_back(control); }

void TForm::RemoveFromTabList(TWinControl* control) { std::erase(tabList_, control); }

void TForm::ControlBoundsChanged(TControl* control, int oldRight, int oldBottom)
{
    peer_->ControlBoundsChanged(*control, oldRight, oldBottom);
}

void TForm::SortTabList()
{
    // Stable, so controls of equal tab order keep their places; all start at 0, which leaves them
    // in creation order.
    std::stable_sort(tabList_.begin(), tabList_.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
}

// A radio group's tab stop is the checked button: one that is no tab stop
// takes the focus by a click only.
void TForm::TabStopsChanged()
{
    for (TWinControl* control : tabList_)
        static_cast<WinControlPeer&>(control->Peer()).SetTabStop(control->TabStop());
}

TWinControl* TForm::ActiveControl() const { return peer_->ActiveControl(); }

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward, bool tabStopsOnly) const
{
    const auto n = static_cast<int>(tabList_.size());
    if (n == 0)
        return nullptr;
    const auto it = std::find(tabList_.begin(), tabList_.end(), current);
    // With no current control the walk starts just outside the list: the first step lands on 0
    // going forward, on n - 1 going back.
    int index = it == tabList_.end() ? (forward ? -1 : n) : static_cast<int>(it - tabList_.begin());
    // The last of the n steps comes back to current itself, so it is returned when no other
    // control qualifies.
    for (int step = 0; step < n; ++step) {
        // Adding n keeps the index from going negative: with n = 3, a step back from 0 gives -1,
        // then 2.
        index = ((forward ? index + 1 : index - 1) % n + n) % n;
        TWinControl* candidate = tabList_[static_cast<size_t>(index)];
        if (candidate->CanFocus() && (!tabStopsOnly || candidate->TabStop()))
            return candidate;
    }
    return nullptr;
}

void TForm::SelectNext(bool forward, bool tabStopsOnly)
{
    if (TWinControl* next = FindNextControl(ActiveControl(), forward, tabStopsOnly))
        next->SetFocus();
}

void TForm::Relayout() { peer_->Relayout(); }
