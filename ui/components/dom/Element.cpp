/*
 * Ties a page element's life to its C++ object, which is passed along as the owner.
 */
#include "Element.h"

#include "Bridge.h"
#include "WidgetSet.h"

Element::Element(int kind) : handle_(dom_element(kind, this)) {}

Element::~Element() { dom_remove(handle_); }

Element& Element::Of(const ControlPeer& peer)
{
    // Throws std::bad_cast for a peer that is not an Element.
    return dynamic_cast<Element&>(const_cast<ControlPeer&>(peer));
}

void Element::PaintLater() const { dom_paint_later(handle_); }
