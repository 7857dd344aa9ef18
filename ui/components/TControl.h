#pragma once

#include "Graphics.h"
#include "TObject.h"

#include <memory>
#include <string>

class ControlPeer;
class TForm;

// What assistive technology is told a drawn control is. Windowed controls
// are the toolkit's own buttons, which tell it themselves.
enum class TAccessibleRole {
    Plain,  // nothing it could name: Qt's client area
    Text,  // static text, named and read by its caption, drawn as one line
           // from the control's top-left corner
    Picture,  // a graphic, named by its accessible name
};

// A visual control: it owns its state and pushes every change to its peer,
// what stands for it on screen. All geometry goes through SetBounds.
class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    // A control aligned to the client area fills it and the window lays it
    // out; it takes no part in the scroll range.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    const std::string& Hint() const { return hint_; }
    // Assistive technology reads the hint as the control's description.
    void SetHint(const std::string& hint);
    bool ShowHint = false;
    bool ParentShowHint = true;
    // Whether this control shows its hint: its own setting, or the window's.
    bool EffectiveShowHint() const;
    // Whether it would show a hint under the pointer now.
    bool HasHint() const;

    // What assistive technology calls a control that shows no text of its own.
    void SetAccessibleName(const std::string& name);
    virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::Plain; }

    TNotifyEvent OnClick;
    virtual void Click();

    TForm* Parent() const { return parent_; }
    ControlPeer& Peer() const { return *peer_; }
    // Windowed controls stand above every drawn control.
    bool IsWindowed() const { return windowed_; }

protected:
    // The subclass makes the peer; the control owns it from here on.
    TControl(TForm* parent, std::unique_ptr<ControlPeer> peer, bool windowed);

    virtual void CaptionChanged() {}
    virtual void FontChanged() {}

private:
    TForm* parent_;
    bool windowed_;
    std::unique_ptr<ControlPeer> peer_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = TAlign::alNone;
    std::string caption_;
    std::string hint_;
    TFont font_;
    TColor color_ = TColor::clBtnFace;
    TCursor cursor_ = TCursor::crDefault;
};
