/*
 * Stores a control's state and pushes it on to the peer, telling the window as well when layout is
 * concerned. Setters store the new value before calling out, so a peer or window that reads the
 * control back sees the new state.
 */
#include "TControl.h"

#include "HintText.h"
#include "TForm.h"
#include "WidgetSet.h"

TControl::TControl(TForm* parent, std::unique_ptr<ControlPeer> peer, bool windowed)
    : parent_(parent),
      windowed_(windowed),
      peer_(std::move(peer))
{
    peer_->SetBounds(0, 0, 0, 0);
    // The subclass part does not exist yet, so a virtual call made on the control during insertion
    // gets this class's version.
    parent_->InsertControl(this);
}

// The peer is destroyed only after this body, so it is still there while the window lets go of the
// control.
TControl::~TControl() { parent_->RemoveControl(this); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // The window gets the old edges with the control already moved: going from left 10 to 50 at
    // width 30, it is passed 40 while the control reports 80.
    const int oldRight = left_ + width_;
    const int oldBottom = top_ + height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    peer_->SetBounds(left, top, width, height);
    parent_->ControlBoundsChanged(this, oldRight, oldBottom);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    peer_->SetVisible(visible);
    parent_->ControlBoundsChanged(this, left_ + width_, top_ + height_);
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    peer_->SetEnabled(enabled);
}

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    align_ = align;
    parent_->Relayout();
}

void TControl::SetCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    peer_->SetCaption(caption);
    // Comes after the peer has the caption; a label resizes itself here.
    CaptionChanged();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    peer_->SetFont(font);
    FontChanged();
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    peer_->SetColor(color);
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    peer_->SetCursor(cursor);
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    peer_->SetHint(ShortHint(hint));
}

void TControl::SetAccessibleName(const std::string& name) { peer_->SetAccessibleName(name); }

bool TControl::EffectiveShowHint() const { return ParentShowHint ? parent_->ShowHint : ShowHint; }

bool TControl::HasHint() const { return Visible() && EffectiveShowHint() && !ShortHint(hint_).empty(); }

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}
