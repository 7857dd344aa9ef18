/*
 * Passes a control's settings straight on to its page element, converting fonts, colours and
 * cursors on the way and keeping no copy of them. Concrete peers derive from it with their own
 * interface and override what differs.
 */
#pragma once

#include "Bridge.h"
#include "CssStyle.h"
#include "Element.h"
#include "HintText.h"
#include "TControl.h"
#include "WidgetSet.h"

// What every control's element does alike, for any kind of peer.
template <class Interface> class ElementPeer : public Interface, public Element {
public:
    void SetBounds(int left, int top, int width, int height) override
    {
        dom_bounds(Handle(), left, top, width, height);
    }
    void SetVisible(bool visible) override { dom_visible(Handle(), visible); }
    void SetEnabled(bool enabled) override { dom_enabled(Handle(), enabled); }
    // Never announced here; DomLabel overrides this to announce some texts.
    void SetCaption(const std::string& caption) override { dom_text(Handle(), caption.c_str(), 0); }
    void SetFont(const TFont& font) override
    {
        dom_font(Handle(), CssFont(font).c_str(), CssColor(font.Color).c_str());
    }
    // Ignored unless a derived peer overrides it, as labels and radio buttons do.
    void SetColor(TColor) override {}
    void SetCursor(TCursor cursor) override { dom_cross(Handle(), cursor == TCursor::crCross); }
    void SetHint(const std::string& shortHint) override { dom_hint(Handle(), shortHint.c_str()); }
    void SetAccessibleName(const std::string& name) override { dom_name(Handle(), name.c_str()); }

    std::string HintNow() const override
    {
        // Read from the control at each call, so a changed hint needs no notice here.
        return control_.HasHint() ? ShortHint(control_.Hint()) : std::string();
    }

protected:
    ElementPeer(TControl& control, int kind) : Element(kind), control_(control) {}

    TControl& control_;
};
