#include "TControl.h"

#include "HintController.h"
#include "TForm.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char ControlProperty[] = "zunk.control";
}

TControl::TControl(TForm* parent, QWidget* widget, bool windowed)
    : parent_(parent),
      windowed_(windowed),
      widget_(widget)
{
    widget_->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget_->setGeometry(0, 0, 0, 0);
    parent_->InsertControl(this);
}

TControl::~TControl()
{
    parent_->RemoveControl(this);
    delete widget_;
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return static_cast<TControl*>(widget->property(ControlProperty).value<void*>());
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const int oldRight = left_ + width_;
    const int oldBottom = top_ + height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    widget_->setGeometry(left, top, width, height);
    parent_->ControlBoundsChanged(this, oldRight, oldBottom);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    widget_->setVisible(visible);
    parent_->ControlBoundsChanged(this, left_ + width_, top_ + height_);
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    widget_->setEnabled(enabled);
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
    CaptionChanged();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    FontChanged();
}

void TControl::FontChanged()
{
    widget_->setFont(font_.ToQFont());
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font_.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font_.Color));
    palette.setColor(QPalette::Text, ToQColor(font_.Color));
    widget_->setPalette(palette);
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    ColorChanged();
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    ApplyCursor(*widget_, cursor);
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    widget_->setAccessibleDescription(QString::fromStdString(HintController::ShortHint(hint)));
}

void TControl::SetAccessibleName(const std::string& name)
{
    widget_->setAccessibleName(QString::fromStdString(name));
}

bool TControl::EffectiveShowHint() const { return ParentShowHint ? parent_->ShowHint : ShowHint; }

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}
