/*
 * Fits the label to its measured text when TControl reports a new caption or font.
 */
#include "TLabel.h"

#include "WidgetSet.h"

TLabel::TLabel(TForm* parent) : TGraphicControl(parent, NewLabelPeer(*this)) {}

LabelPeer& TLabel::LabelView() const { return static_cast<LabelPeer&>(Peer()); }

void TLabel::AdjustBounds()
{
    // An empty label keeps the room of one space.
    const TextExtent extent = LabelView().Measure(Font(), Caption().empty() ? " " : Caption());
    // The top-left corner stays put; an unchanged extent ends in SetBounds without reaching the
    // window.
    SetBounds(Left(), Top(), extent.width, extent.height);
}

void TLabel::CaptionChanged() { AdjustBounds(); }

void TLabel::FontChanged() { AdjustBounds(); }
