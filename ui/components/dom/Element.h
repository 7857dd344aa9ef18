#pragma once

#include <string>

class ControlPeer;

// One element of the page standing for a control: made detached, placed on
// its window when the control joins it, removed with it. What the player
// does to the element comes back here through the entry points.
class Element {
public:
    explicit Element(int kind);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    int Handle() const { return handle_; }
    static Element& Of(const ControlPeer& peer);

    // Updates what is read from the control only when the page next draws
    // (pictures, a label's background); once per frame however often asked.
    void PaintLater() const;

    virtual void Paint() {}
    virtual void Clicked() {}
    virtual void LeftPress(bool /*doubleClick*/) {}
    virtual void LeftRelease(int /*x*/, int /*y*/) {}
    virtual void Blocked() {}
    virtual void Toggled() {}
    // The hint to show under the pointer now, empty for none.
    virtual std::string HintNow() const { return {}; }

private:
    int handle_;
};
