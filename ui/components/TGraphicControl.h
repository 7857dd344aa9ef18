#pragma once

#include "TControl.h"

// A drawn control: painted on the window's own surface, sharing its mouse
// input. It takes the click rule of the window: a plain left press arms it,
// and the release clicks only if it falls inside the control where the
// control stands at that moment.
class TGraphicControl : public TControl {
public:
    // Ends a held press without a click, as when an error report opens.
    static void CancelMode();

    // Called by the peer that stands for this control.
    void LeftPress(bool doubleClick);
    void LeftRelease(int x, int y);
    void Blocked();

protected:
    TGraphicControl(TForm* parent, std::unique_ptr<ControlPeer> peer);
    ~TGraphicControl() override;

private:
    // Whether the release of the press held now clicks.
    bool armed_ = false;
    // The drawn control that holds the mouse from a left press to its release.
    static inline TGraphicControl* capture_ = nullptr;
};
