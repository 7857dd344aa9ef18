#pragma once

#include "Graphics.h"
#include "TObject.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class FormPeer;
class TControl;
class TWinControl;

// A top-level window with its controls. It owns them, keeps the tab list
// and moves the focus by the window's keys; its peer stacks drawn controls
// in creation order beneath every windowed control and scrolls when the
// controls reach past the client area.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void SetCaption(const std::string& caption);
    // Outer top-left corner in screen pixels, used as is.
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);
    // The client area less any scroll bar shown, read afresh at every use.
    int ClientWidth() const;
    int ClientHeight() const;

    void SetCursor(TCursor cursor);
    bool ShowHint = false;
    bool AutoScroll = true;
    TNotifyEvent OnCreate;

    void Show();
    void Close();
    // The application's first window: closing it ends the program.
    bool IsMainForm() const;

    // Runs the creation handler once the window and all its controls exist.
    void DoCreate();

    FormPeer& Peer() const { return *peer_; }
    const std::vector<TControl*>& Controls() const { return controls_; }
    const std::vector<TWinControl*>& TabList() const { return tabList_; }

    // The next control from current in tab order, wrapping; tab stops only
    // for Tab, any focusable control for the arrow keys.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool tabStopsOnly) const;
    void SelectNext(bool forward, bool tabStopsOnly);
    TWinControl* ActiveControl() const;

    // Called by the controls.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AddToTabList(TWinControl* control);
    void RemoveFromTabList(TWinControl* control);
    // After a control moved or changed size; its right and bottom edges before.
    void ControlBoundsChanged(TControl* control, int oldRight, int oldBottom);
    void SortTabList();
    // After a control's tab stop may have changed (a radio button checked).
    void TabStopsChanged();
    void Relayout();

protected:
    // Creates a component the window owns: controls are placed on it in
    // creation order, other components (timers) are only kept.
    template <class T> T* Make()
    {
        std::unique_ptr<T> component;
        if constexpr (std::is_constructible_v<T, TForm*>)
            component = std::make_unique<T>(this);
        else
            component = std::make_unique<T>();
        T* raw = component.get();
        owned_.push_back(std::move(component));
        return raw;
    }

private:
    std::unique_ptr<FormPeer> peer_;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    std::vector<std::unique_ptr<TObject>> owned_;
};
