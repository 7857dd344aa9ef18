#pragma once

#include "WindowedPeer.h"

class TButton;

// A push button: the browser's <button>, which clicks on a press and release
// of the mouse, on Space, and on Enter while it has the focus.
class DomButton : public WindowedPeer<WinControlPeer> {
public:
    explicit DomButton(TButton& button);
};
