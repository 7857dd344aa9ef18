#include "DomForm.h"

#include "Bridge.h"
#include "Element.h"
#include "TApplication.h"
#include "TForm.h"
#include "TWinControl.h"

DomForm::DomForm(TForm& form) : form_(form), handle_(dom_form(this)) {}

DomForm::~DomForm() { dom_remove(handle_); }

void DomForm::SetCaption(const std::string& caption) { dom_form_caption(handle_, caption.c_str()); }

// The page places the game; a window's place on a screen means nothing there.
void DomForm::SetPosition(int, int) {}

void DomForm::SetClientSize(int width, int height)
{
    width_ = width;
    height_ = height;
    dom_form_size(handle_, width, height);
}

void DomForm::SetCursor(TCursor cursor) { dom_form_cross(handle_, cursor == TCursor::crCross); }

void DomForm::Show()
{
    // The tab order may have been set after the controls were made.
    form_.TabStopsChanged();
    dom_form_show(handle_);
}

// Nothing is asked and nothing saved: closing the main window ends the
// program, and its page stays as it is until the end.
void DomForm::Close()
{
    if (form_.IsMainForm())
        Application->Terminate();
    else
        dom_form_hide(handle_);
}

void DomForm::Relayout()
{
    for (TControl* control : form_.Controls()) {
        if (control->Align() == TAlign::alClient)
            control->SetBounds(0, 0, width_, height_);
    }
}

// Nothing scrolls: the form is the size of its client area.
void DomForm::ControlBoundsChanged(TControl&, int, int) {}

void DomForm::ControlInserted(TControl& control)
{
    dom_form_insert(handle_, Element::Of(control.Peer()).Handle(), control.IsWindowed());
}

// The element goes with its peer.
void DomForm::ControlRemoved(TControl&) {}

TWinControl* DomForm::ActiveControl() const
{
    for (TWinControl* control : form_.TabList()) {
        if (control->Focused())
            return control;
    }
    return nullptr;
}

std::unique_ptr<FormPeer> NewFormPeer(TForm& form) { return std::make_unique<DomForm>(form); }
