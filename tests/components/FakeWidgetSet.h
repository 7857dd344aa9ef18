#pragma once

#include "TControl.h"
#include "WidgetSet.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A widget set that draws nothing and records what the controls tell it, so
// the layer's own rules can be tested without a screen: bounds, focus, the
// radio group, measured text, timers run by hand, the loop's queue drained
// by hand and the error boxes shown.

struct FakeBounds {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const FakeBounds&, const FakeBounds&) = default;
};

template <class Base> class FakeControlPeer : public Base {
public:
    void SetBounds(int left, int top, int width, int height) override { bounds = {left, top, width, height}; }
    void SetVisible(bool shown) override { visible = shown; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetFont(const TFont& shownFont) override { font = shownFont; }
    void SetColor(TColor shownColor) override { color = shownColor; }
    void SetCursor(TCursor shownCursor) override { cursor = shownCursor; }
    void SetHint(const std::string& shortHint) override { hint = shortHint; }
    void SetAccessibleName(const std::string& name) override { accessibleName = name; }

    FakeBounds bounds {-1, -1, -1, -1};
    bool visible = true;
    bool enabled = true;
    std::string caption;
    TFont font;
    TColor color = TColor::clBtnFace;
    TCursor cursor = TCursor::crDefault;
    std::string hint;
    std::string accessibleName;
};

// The window's focus is its form peer's: a windowed peer takes it there.
class FakeWinControlPeer : public FakeControlPeer<WinControlPeer> {
public:
    explicit FakeWinControlPeer(TWinControl& control) : control_(control) {}
    bool Focused() const override;
    void SetFocus() override;
    void SetTabStop(bool stop) override { tabStop = stop; }

    bool tabStop = true;

protected:
    TWinControl& control_;
};

// All radio buttons of a window are one group, as the toolkits make them.
class FakeRadioButtonPeer : public FakeControlPeer<RadioButtonPeer> {
public:
    explicit FakeRadioButtonPeer(TRadioButton& button) : button_(button) {}
    bool Focused() const override;
    void SetFocus() override;
    void SetTabStop(bool stop) override { tabStop = stop; }
    bool Checked() const override { return checked; }
    void Check() override;
    // The player's click on the button: checks it and tells the control.
    void Choose();

    bool tabStop = true;
    bool checked = false;

private:
    TRadioButton& button_;
};

class FakeLabelPeer : public FakeControlPeer<LabelPeer> {
public:
    // Every text measured, in order.
    mutable std::vector<std::string> measured;
    TextExtent Measure(const TFont& face, const std::string& text) const override;
    // What a face of this size measures: CharWidth a character (a byte), the
    // line the font's height and a little.
    static constexpr int CharWidth = 7;
    static int LineHeight(const TFont& face) { return -face.Height + 3; }
};

class FakeImagePeer : public FakeControlPeer<ImagePeer> {
public:
    void PictureChanged() override { ++pictureChanges; }
    int pictureChanges = 0;
};

class FakeFormPeer : public FormPeer {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void SetPosition(int left, int top) override { position = {left, top}; }
    void SetClientSize(int width, int height) override { clientSize = {width, height}; }
    void SetCursor(TCursor shownCursor) override { cursor = shownCursor; }
    void Show() override { ++shows; }
    void Close() override { ++closes; }
    int ClientWidth() const override { return clientSize.first; }
    int ClientHeight() const override { return clientSize.second; }
    void Relayout() override { ++relayouts; }
    void ControlBoundsChanged(TControl&, int, int) override { ++boundsChanges; }
    void ControlInserted(TControl& control) override { inserted.push_back(&control); }
    void ControlRemoved(TControl& control) override { removed.push_back(&control); }
    TWinControl* ActiveControl() const override { return focus; }

    std::string caption;
    std::pair<int, int> position {};
    std::pair<int, int> clientSize {};
    TCursor cursor = TCursor::crDefault;
    int shows = 0;
    int closes = 0;
    int relayouts = 0;
    int boundsChanges = 0;
    std::vector<TControl*> inserted;
    std::vector<TControl*> removed;
    TWinControl* focus = nullptr;
};

// A timer on a clock of its own, moved on by Advance.
class FakeTimerPeer : public TimerPeer {
public:
    explicit FakeTimerPeer(TTimer& timer);
    ~FakeTimerPeer() override;
    FakeTimerPeer(const FakeTimerPeer&) = delete;
    FakeTimerPeer& operator=(const FakeTimerPeer&) = delete;

    bool Start(int interval) override;
    void Stop() override { active_ = false; }
    bool Active() const override { return active_; }
    int Remaining() const override { return active_ ? remaining_ : -1; }

    // Moves the clock on, ticking at every interval that ends meanwhile.
    void Advance(int milliseconds);
    int starts = 0;
    // Whether Start finds a timer to give.
    static inline bool refuse = false;

private:
    TTimer& timer_;
    bool active_ = false;
    int interval_ = 0;
    int remaining_ = 0;
};
FakeTimerPeer& FakeTimerOf(const TTimer& timer);

class FakeApplicationPeer : public ApplicationPeer {
public:
    std::string ExecutablePath() const override { return executablePath; }
    int ScreenBitsPerPixel() const override { return 32; }
    Bitmap::Format TrueColourFormat() const override { return Bitmap::Format::Rgb32; }
    void SetIdentity(const std::string&, const std::string&) override {}
    void SetIcon(std::span<const std::span<const unsigned char>>) override {}
    // Runs what was posted until the loop is ended.
    int RunLoop() override;
    bool LoopRunning() const override { return loopRunning; }
    void EndLoop(int code) override { endedWith.push_back(code); }
    void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
    void ShowErrorBox(
        const std::string& caption, const std::string& text, std::function<void()> closed) override;

    // Runs the posted calls in order, those they post too.
    void DrainPosts();

    struct Box {
        std::string caption, text;
        friend bool operator==(const Box&, const Box&) = default;
    };
    std::vector<Box> boxes;
    // What happens while a box is open, as timers go on meanwhile.
    std::function<void()> whileBoxOpen;
    // A box that stays open after it has returned, as in a page, until
    // the test closes it through closeBox.
    bool closesLater = false;
    std::function<void()> closeBox;
    std::deque<std::function<void()>> posted;
    std::vector<int> endedWith;
    bool loopRunning = false;
    // The next application's path, set before it is made.
    static inline std::string executablePath = "/usr/games/zunk";

private:
    bool boxOpen_ = false;
};

// The peer of a control as the fake made it.
template <class Fake> Fake& FakeOf(const TControl& control) { return dynamic_cast<Fake&>(control.Peer()); }
FakeFormPeer& FakeOf(const TForm& form);
FakeApplicationPeer& FakeOf(const TApplication& application);
