#pragma once

#include "WidgetSet.h"

// A window: one element in the page's game area, its client area the size
// set, with no scroll bars (the page scales the whole game to fit). Drawn
// controls stack in creation order beneath every windowed control.
class DomForm : public FormPeer {
public:
    explicit DomForm(TForm& form);
    ~DomForm() override;
    DomForm(const DomForm&) = delete;
    DomForm& operator=(const DomForm&) = delete;

    void SetCaption(const std::string& caption) override;
    void SetPosition(int left, int top) override;
    void SetClientSize(int width, int height) override;
    void SetCursor(TCursor cursor) override;
    void Show() override;
    void Close() override;
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    void Relayout() override;
    void ControlBoundsChanged(TControl& control, int oldRight, int oldBottom) override;
    void ControlInserted(TControl& control) override;
    void ControlRemoved(TControl& control) override;
    TWinControl* ActiveControl() const override;

private:
    TForm& form_;
    int handle_;
    int width_ = 0;
    int height_ = 0;
};
