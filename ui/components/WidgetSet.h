#pragma once

#include "Bitmap.h"
#include "Graphics.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

class TApplication;
class TButton;
class TControl;
class TForm;
class TGraphicControl;
class TImage;
class TLabel;
class TRadioButton;
class TTimer;
class TWinControl;

// What a control does on screen, behind one interface per kind of control.
// The controls keep their state and push every change here; a backend (Qt
// Widgets on the desktop, the browser's own elements in the page) is the
// set of these peers and the functions below that make them, one folder
// chosen at build time. A peer calls back into its control for what the
// player does (Click, the toggled radio button, a timer's tick).

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // The hint's short text; assistive technology reads it as the description.
    virtual void SetHint(const std::string& shortHint) = 0;
    // What assistive technology calls a control that shows no text of its own.
    virtual void SetAccessibleName(const std::string& name) = 0;
};

class WinControlPeer : public ControlPeer {
public:
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    // Whether Tab stops here; otherwise it takes the focus by a click only.
    virtual void SetTabStop(bool tabStop) = 0;
};

class RadioButtonPeer : public WinControlPeer {
public:
    virtual bool Checked() const = 0;
    // Checks it and unchecks the others of its window.
    virtual void Check() = 0;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class LabelPeer : public ControlPeer {
public:
    // The extent of one line of text in the font: its advance and the
    // font's line height.
    virtual TextExtent Measure(const TFont& font, const std::string& text) const = 0;
};

class ImagePeer : public ControlPeer {
public:
    // The picture or the way it is shown changed: show it anew.
    virtual void PictureChanged() = 0;
};

class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetPosition(int left, int top) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The client area as laid out now, less any scroll bar.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Lays out the controls: the client area, scroll range and aligned controls.
    virtual void Relayout() = 0;
    // A control moved, changed size or showed; its right and bottom edges before.
    virtual void ControlBoundsChanged(TControl& control, int oldRight, int oldBottom) = 0;
    virtual void ControlInserted(TControl& control) = 0;
    virtual void ControlRemoved(TControl& control) = 0;
    // The windowed control with the keyboard focus, if any.
    virtual TWinControl* ActiveControl() const = 0;
};

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // False when the platform has no timer to give.
    virtual bool Start(int interval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
    // Milliseconds until the next tick, -1 when not counting.
    virtual int Remaining() const = 0;
};

class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;
    // The running program's file path, as the platform gives it.
    virtual std::string ExecutablePath() const = 0;
    virtual int ScreenBitsPerPixel() const = 0;
    // The 32-bit pixels its pictures are drawn from without a conversion.
    virtual Bitmap::Format TrueColourFormat() const = 0;
    virtual void SetIdentity(const std::string& appId, const std::string& version) = 0;
    virtual void SetIcon(std::span<const std::span<const unsigned char>> pngs) = 0;
    // Runs the loop until EndLoop; in a page it returns at once and the
    // program lives on in the browser's callbacks.
    virtual int RunLoop() = 0;
    virtual bool LoopRunning() const = 0;
    virtual void EndLoop(int code) = 0;
    // Runs the call from the loop, after the handler now running.
    virtual void Post(std::function<void()> call) = 0;
    // The modal error box, over which timers go on. It calls closed once
    // the player has closed it: on the desktop before it returns, from the
    // box's own loop; in a page later, from the browser's, once it has
    // returned at once.
    virtual void ShowErrorBox(
        const std::string& caption, const std::string& text, std::function<void()> closed)
        = 0;
};

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication& application, int& argc, char** argv);
std::unique_ptr<FormPeer> NewFormPeer(TForm& form);
std::unique_ptr<WinControlPeer> NewButtonPeer(TButton& button);
std::unique_ptr<RadioButtonPeer> NewRadioButtonPeer(TRadioButton& button);
std::unique_ptr<LabelPeer> NewLabelPeer(TLabel& label);
std::unique_ptr<ImagePeer> NewImagePeer(TImage& image);
std::unique_ptr<TimerPeer> NewTimerPeer(TTimer& timer);
