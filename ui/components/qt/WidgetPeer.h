#pragma once

#include "QtGraphics.h"
#include "TControl.h"
#include "WidgetSet.h"

#include <QVariant>
#include <QWidget>

// A peer that stands for its control by a Qt widget, which it owns.
class QtWidgetHolder {
public:
    virtual ~QtWidgetHolder() = default;
    virtual QWidget* Widget() const = 0;
};

inline constexpr char ControlProperty[] = "zunk.control";

inline void MarkWidget(QWidget& widget, TControl& control)
{
    widget.setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
}

// The common part of every peer over a widget: the control's geometry,
// state, font, cursor and what assistive technology reads.
template <class Interface> class WidgetPeer : public Interface, public QtWidgetHolder {
public:
    // The peer is made before its control: the widget is marked as the
    // control's once the control is built far enough to be asked (ControlOf).
    explicit WidgetPeer(QWidget* widget) : widget_(widget) {}
    ~WidgetPeer() override { delete widget_; }
    WidgetPeer(const WidgetPeer&) = delete;
    WidgetPeer& operator=(const WidgetPeer&) = delete;

    QWidget* Widget() const override { return widget_; }

    void SetBounds(int left, int top, int width, int height) override
    {
        widget_->setGeometry(left, top, width, height);
    }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void SetCaption(const std::string&) override {}
    void SetFont(const TFont& font) override
    {
        widget_->setFont(ToQFont(font));
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, ToQColor(font.Color));
        palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
        palette.setColor(QPalette::Text, ToQColor(font.Color));
        widget_->setPalette(palette);
    }
    void SetColor(TColor) override {}
    void SetCursor(TCursor cursor) override { ApplyCursor(*widget_, cursor); }
    void SetHint(const std::string& shortHint) override
    {
        widget_->setAccessibleDescription(QString::fromStdString(shortHint));
    }
    void SetAccessibleName(const std::string& name) override
    {
        widget_->setAccessibleName(QString::fromStdString(name));
    }

protected:
    QWidget* widget_;
};
