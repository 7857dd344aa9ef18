#pragma once

#include "DrawnWidget.h"
#include "TGraphicControl.h"
#include "WidgetPeer.h"

// A drawn control's peer: a child widget with no native window that paints
// what the peer draws. Disabled, it lets the mouse through to what lies
// beneath, as a hidden one does: Qt's hit test passes over hidden children
// but not disabled ones.
template <class Interface> class DrawnPeer : public WidgetPeer<Interface>, public DrawnContent {
public:
    explicit DrawnPeer(TGraphicControl& control) : WidgetPeer<Interface>(new DrawnWidget(control, *this)) {}
    void SetEnabled(bool enabled) override
    {
        WidgetPeer<Interface>::SetEnabled(enabled);
        this->widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    }
    void SetCaption(const std::string&) override { this->widget_->update(); }
    void SetFont(const TFont& font) override
    {
        WidgetPeer<Interface>::SetFont(font);
        this->widget_->update();
    }
};
