#pragma once

#include "ElementPeer.h"
#include "TForm.h"
#include "TWinControl.h"

#include <algorithm>

// A control of the browser's own that takes the keyboard focus. The
// browser's Tab follows the window's tab list: each tab stop's tab index is
// its place in that list; any other control takes the focus by a click only.
template <class Interface> class WindowedPeer : public ElementPeer<Interface> {
public:
    bool Focused() const override { return dom_focused(this->Handle()) != 0; }
    void SetFocus() override { dom_focus(this->Handle()); }
    void SetTabStop(bool tabStop) override
    {
        if (!tabStop) {
            dom_tab_index(this->Handle(), -1);
            return;
        }
        const auto& list = windowed_.Parent()->TabList();
        const auto place = std::find(list.begin(), list.end(), &windowed_) - list.begin();
        dom_tab_index(this->Handle(), static_cast<int>(place) + 1);
    }

protected:
    WindowedPeer(TWinControl& control, int kind) : ElementPeer<Interface>(control, kind), windowed_(control)
    {
    }

    void Clicked() override { windowed_.Click(); }

    TWinControl& windowed_;
};
